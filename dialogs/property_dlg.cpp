/*
 * Builds the Properties dialog's text, binary and directory groups. Each time the program shows
 * the dialog, the controls are loaded from the public comparison and display fields. On OK every
 * number box and line filter is checked before any field is written, so a refused OK leaves the
 * fields as they were. Each control gets an object name equal to its field's name.
 */
#include "dialogs/property_dlg.h"

#include "dialogs/number_text.h"
#include "document/line_filter.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QVBoxLayout>

#include <array>

namespace {

// The edit is made without a parent; adding it to the form, which sits on a group box, gives it an
// owner.
QLineEdit* AddEdit(QFormLayout* form, const QString& label, const char* name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    form->addRow(label, edit);
    return edit;
}

// The largest value a limit box takes is also the default, and stands for no
// limit at all; nothing on the box itself would say so.
void ExplainLimit(QLineEdit* edit, const QString& elements)
{
    // Names the unit (lines or bytes) and prints kNoLimit itself, so the tooltip follows that
    // constant.
    edit->setToolTip(QStringLiteral("How far, in %1, from the start of two unmatched stretches a "
                                    "match is searched. The largest value, %2 (the default), "
                                    "means no limit.")
                         .arg(elements)
                         .arg(ComparisonSettings::kNoLimit));
}

// The box fills the whole row with its own text and has no label column.
QCheckBox* AddCheckBox(QFormLayout* form, const QString& text, const char* name)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(QLatin1String(name));
    form->addRow(box);
    return box;
}

} // namespace

CPropertyDlg::CPropertyDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Properties"));

    auto* textGroup = new QGroupBox(QStringLiteral("Text File Settings"));
    auto* textForm = new QFormLayout(textGroup);
    txtBlockSizeEdit_ = AddEdit(textForm, QStringLiteral("Block Size:"), "txtBlockSize");
    txtLimitEdit_ = AddEdit(textForm, QStringLiteral("Limit:"), "txtLimit");
    ExplainLimit(txtLimitEdit_, QStringLiteral("lines"));
    tabSizeEdit_ = AddEdit(textForm, QStringLiteral("Tab Size:"), "tabSize");
    ignoreCaseBox_ = AddCheckBox(textForm, QStringLiteral("Ignore Case"), "ignoreCase");
    ignoreBlanksBox_ = AddCheckBox(textForm, QStringLiteral("Ignore Blanks"), "ignoreBlanks");
    ignoreSpaceChangeBox_ =
        AddCheckBox(textForm, QStringLiteral("Ignore Space Change"), "ignoreSpaceChange");
    ignoreTrailingSpaceBox_ =
        AddCheckBox(textForm, QStringLiteral("Ignore Space at Line End"), "ignoreTrailingSpace");
    ignoreBlankLinesBox_ =
        AddCheckBox(textForm, QStringLiteral("Ignore Blank Lines"), "ignoreBlankLines");
    ignoreBlankLinesBox_->setToolTip(
        QStringLiteral("A change whose lines are all blank shows dimmed and is no difference."));
    lineFiltersEdit_ = new QPlainTextEdit;
    lineFiltersEdit_->setObjectName(QStringLiteral("lineFilters"));
    // The placeholder shows two example patterns; the doubled backslash in the source is a single
    // backslash on screen.
    lineFiltersEdit_->setPlaceholderText(QStringLiteral("^Date:\n\\$Id.*\\$"));
    lineFiltersEdit_->setToolTip(
        QStringLiteral("Patterns of unimportant lines, one a line (Perl-compatible, found "
                       "anywhere in a line). A change whose removed and added lines all match "
                       "one shows dimmed and is no difference."));
    // Tab moves to the next control instead of typing a tab into a pattern.
    lineFiltersEdit_->setTabChangesFocus(true);
    // Fixed at four text lines high.
    lineFiltersEdit_->setFixedHeight(lineFiltersEdit_->fontMetrics().lineSpacing() * 4);
    textForm->addRow(QStringLiteral("Line Filters:"), lineFiltersEdit_);

    auto* binaryGroup = new QGroupBox(QStringLiteral("Binary File Settings"));
    auto* binaryForm = new QFormLayout(binaryGroup);
    binBlockSizeEdit_ = AddEdit(binaryForm, QStringLiteral("Block Size:"), "binBlockSize");
    binLimitEdit_ = AddEdit(binaryForm, QStringLiteral("Limit:"), "binLimit");
    ExplainLimit(binLimitEdit_, QStringLiteral("bytes"));
    bytesPerRowEdit_ = AddEdit(binaryForm, QStringLiteral("Bytes per row:"), "bytesPerRow");
    showIndexBox_ = AddCheckBox(binaryForm, QStringLiteral("Show Index"), "showIndex");
    showAsciiBox_ = AddCheckBox(binaryForm, QStringLiteral("Show ASCII"), "showAscii");

    auto* directoryGroup = new QGroupBox(QStringLiteral("Directory Settings"));
    auto* directoryForm = new QFormLayout(directoryGroup);
    excludeEdit_ = AddEdit(directoryForm, QStringLiteral("Exclude:"), "exclude");
    excludeEdit_->setPlaceholderText(QStringLiteral("*.o; build/; __pycache__"));
    excludeEdit_->setToolTip(
        QStringLiteral("Names of files and folders left out of both trees, separated by "
                       "\";\": shell patterns such as *.o; a pattern ending in / matches folders "
                       "only; ! in front keeps what an earlier pattern left out."));
    skipVersionControlBox_ = AddCheckBox(
        directoryForm, QStringLiteral("Skip version control folders"), "skipVersionControl");
    ignoreNameCaseBox_ = AddCheckBox(
        directoryForm, QStringLiteral("Match file names ignoring case"), "ignoreNameCase");
    dirTextOptionsBox_ = AddCheckBox(directoryForm,
                                     QStringLiteral("Compare text files with the text settings"),
                                     "dirTextOptions");
    dirTextOptionsBox_->setToolTip(
        QStringLiteral("Two text files that differ byte for byte are compared again line by line "
                       "with the Text File Settings; a pair that differs only in what they ignore "
                       "has no relevant differences and is not modified."));
    renameSimilarityEdit_ =
        AddEdit(directoryForm, QStringLiteral("Renamed files alike by (%):"), "renameSimilarity");
    renameSimilarityEdit_->setToolTip(
        QStringLiteral("A file only in the first tree and one only in the second are shown as "
                       "renamed or moved when they hold the same bytes, or when at least this "
                       "share of the longer one's lines is in both; 0 pairs by name only."));

    // OK goes to the accept override below, which can refuse and keep the dialog open.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPropertyDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPropertyDlg::reject);

    auto* groups = new QHBoxLayout;
    groups->addWidget(textGroup);
    groups->addWidget(binaryGroup);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(directoryGroup);
    layout->addWidget(buttons);
    // The dialog takes its layout's preferred size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CPropertyDlg::showEvent(QShowEvent* event)
{
    // A window restored from the task bar is shown again too; only the
    // dialog's own showing starts the controls over.
    if (!event->spontaneous())
        LoadControls();
    QDialog::showEvent(event);
}

void CPropertyDlg::LoadControls()
{
    // Sets every control from the fields; the order of the calls does not matter.
    showIndexBox_->setChecked(display.showIndex);
    binBlockSizeEdit_->setText(QString::number(comparison.binBlockSize));
    txtBlockSizeEdit_->setText(QString::number(comparison.txtBlockSize));
    bytesPerRowEdit_->setText(QString::number(display.bytesPerRow));
    tabSizeEdit_->setText(QString::number(display.tabSize));
    ignoreBlanksBox_->setChecked(comparison.ignoreBlanks);
    ignoreSpaceChangeBox_->setChecked(comparison.ignoreSpaceChange);
    ignoreTrailingSpaceBox_->setChecked(comparison.ignoreTrailingSpace);
    ignoreBlankLinesBox_->setChecked(comparison.ignoreBlankLines);
    QStringList filters;
    for (const std::string& pattern : comparison.lineFilters)
        filters.append(QString::fromStdString(pattern));
    // One pattern per line, the same split ReadLineFilters applies when reading them back.
    lineFiltersEdit_->setPlainText(filters.join(QLatin1Char('\n')));
    ignoreCaseBox_->setChecked(comparison.ignoreCase);
    showAsciiBox_->setChecked(display.showAscii);
    binLimitEdit_->setText(QString::number(comparison.binLimit));
    txtLimitEdit_->setText(QString::number(comparison.txtLimit));
    excludeEdit_->setText(QString::fromStdString(comparison.exclude));
    skipVersionControlBox_->setChecked(comparison.skipVersionControl);
    ignoreNameCaseBox_->setChecked(comparison.ignoreNameCase);
    renameSimilarityEdit_->setText(QString::number(comparison.renameSimilarity));
    dirTextOptionsBox_->setChecked(comparison.dirTextOptions);
}

void CPropertyDlg::accept()
{
    using Sign = CNumberText::Sign;
    // Ties a box to its sign rule, its bounds and the field it fills, so one loop reads all seven
    // numbers.
    struct NUMBER_FIELD
    {
        QLineEdit* edit;
        Sign sign;
        int minimum;
        int maximum;
        int* field;
    };
    // In the order the fields are listed, so that the first faulty box is
    // the one named.
    const std::array<NUMBER_FIELD, 7> numbers = {{
        {binBlockSizeEdit_, Sign::Unsigned, kMinBlockSize, kMaxBlockSize, &comparison.binBlockSize},
        {txtBlockSizeEdit_, Sign::Unsigned, kMinBlockSize, kMaxBlockSize, &comparison.txtBlockSize},
        {bytesPerRowEdit_, Sign::Signed, kMinBytesPerRow, kMaxBytesPerRow, &display.bytesPerRow},
        {tabSizeEdit_, Sign::Signed, kMinTabSize, kMaxTabSize, &display.tabSize},
        {binLimitEdit_, Sign::Unsigned, 0, ComparisonSettings::kNoLimit, &comparison.binLimit},
        {txtLimitEdit_, Sign::Unsigned, 0, ComparisonSettings::kNoLimit, &comparison.txtLimit},
        {renameSimilarityEdit_, Sign::Unsigned, 0, 100, &comparison.renameSimilarity},
    }};
    // Values are staged here and written only after every box and filter passes. A bad tab size
    // after valid block sizes therefore leaves the block sizes untouched too.
    std::array<int, numbers.size()> values{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const NUMBER_FIELD& number = numbers[i];
        // The reader gets the box's bounds and sign rule and returns either a value or a prompt
        // telling what to type.
        const CNumberText::RESULT read =
            CNumberText::Read(number.edit->text(), number.sign, number.minimum, number.maximum);
        if (!read.ok) {
            ShowPrompt(read.prompt);
            // Focus plus selection lets the user retype the faulty value at once; the return keeps
            // the dialog open.
            number.edit->setFocus();
            number.edit->selectAll();
            return;
        }
        values[i] = read.value;
    }
    // Filters are read only after all numbers pass, so a bad number is reported before a bad
    // filter.
    std::optional<std::vector<std::string>> filters = ReadLineFilters();
    if (!filters)
        return;
    // Each staged value goes to the field its table entry points at.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        *numbers[i].field = values[i];
    comparison.lineFilters = std::move(*filters);
    comparison.ignoreBlankLines = ignoreBlankLinesBox_->isChecked();
    display.showIndex = showIndexBox_->isChecked();
    comparison.ignoreBlanks = ignoreBlanksBox_->isChecked();
    comparison.ignoreSpaceChange = ignoreSpaceChangeBox_->isChecked();
    comparison.ignoreTrailingSpace = ignoreTrailingSpaceBox_->isChecked();
    comparison.ignoreCase = ignoreCaseBox_->isChecked();
    display.showAscii = showAsciiBox_->isChecked();
    // Kept as the user wrote it, blanks around the patterns aside, so that the
    // stored text reads back the same.
    comparison.exclude = excludeEdit_->text().trimmed().toStdString();
    comparison.skipVersionControl = skipVersionControlBox_->isChecked();
    comparison.ignoreNameCase = ignoreNameCaseBox_->isChecked();
    comparison.dirTextOptions = dirTextOptionsBox_->isChecked();
    // Closes with Accepted only after every field holds the new values.
    QDialog::accept();
}

// Empty lines are no patterns: they would take every line.
std::optional<std::vector<std::string>> CPropertyDlg::ReadLineFilters()
{
    std::vector<std::string> filters;
    // Splitting keeps empty parts, which are skipped below. A line of spaces is not empty and is
    // kept as a pattern.
    const QStringList lines = lineFiltersEdit_->toPlainText().split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        const std::string pattern = line.toStdString();
        // An empty problem text means the pattern can be used; anything else describes why not.
        if (const std::string problem = CLineFilter::Problem(pattern); !problem.empty()) {
            ShowPrompt(QStringLiteral("The line filter \"%1\" is not a pattern: %2.")
                           .arg(line, QString::fromStdString(problem)));
            lineFiltersEdit_->setFocus();
            // No filter is kept, and the fields stay as they were because accept returns before
            // writing.
            return std::nullopt;
        }
        filters.push_back(pattern);
    }
    return filters;
}

void CPropertyDlg::ShowPrompt(const QString& prompt)
{
    // The dialog is passed as the prompt box's parent.
    CNumberText::ShowPromptBox(this, prompt);
}
