/*
 * Drives the properties dialog through its real widgets. A fixture fills most comparison and
 * display fields with non-default values and shows the dialog. The tests then find each control by
 * object name, type into it, and press OK or Cancel. RecordingPropertyDlg overrides ShowPrompt so
 * each refusal is stored as text instead of opening a message box, which lets tests compare exact
 * prompts. Fields puts the numeric and check-box fields into one string, so a whole dialog
 * compares at once. The tests check that OK copies the controls only when every entry is valid,
 * and that a refusal keeps the dialog open with the faulty text selected.
 */
#include "dialogs/property_dlg.h"
#include "tests/dialogs/test_app.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records its prompts instead of showing a message box.
class RecordingPropertyDlg : public CPropertyDlg
{
public:
    std::vector<std::string> prompts;

protected:
    // Converted to std::string so tests can compare the prompts with plain vectors of strings.
    void ShowPrompt(const QString& prompt) override { prompts.push_back(prompt.toStdString()); }
};

// Every field in one line, so that a whole dialog compares at once.
std::string Fields(const CPropertyDlg& d)
{
    // QString::arg fills the lowest-numbered marker left each time, so the ten calls fill %1 to
    // %10 in order. Exclude, name case, renames and dirTextOptions are not included here and are
    // checked one by one.
    return QStringLiteral("index %1 bin %2/%3 txt %4/%5 row %6 tab %7 blanks %8 case %9 ascii %10")
        .arg(d.display.showIndex ? 1 : 0)
        .arg(d.comparison.binBlockSize)
        .arg(d.comparison.binLimit)
        .arg(d.comparison.txtBlockSize)
        .arg(d.comparison.txtLimit)
        .arg(d.display.bytesPerRow)
        .arg(d.display.tabSize)
        .arg(d.comparison.ignoreBlanks ? 1 : 0)
        .arg(d.comparison.ignoreCase ? 1 : 0)
        .arg(d.display.showAscii ? 1 : 0)
        .toStdString();
}

class PropertyDlgTest : public ::testing::Test
{
protected:
    // Every value here differs from what OkTakesEveryControl types, so any control not copied on
    // OK shows up as a mismatch. show() comes last; the line-filter test hides and re-shows the
    // dialog to bring a changed field into its controls.
    void SetUp() override
    {
        dialog_.comparison.txtBlockSize = 3;
        dialog_.comparison.binBlockSize = 12;
        dialog_.comparison.txtLimit = 500;
        dialog_.comparison.binLimit = 2000;
        dialog_.display.tabSize = 8;
        dialog_.display.bytesPerRow = 16;
        dialog_.comparison.ignoreCase = true;
        dialog_.comparison.ignoreBlanks = false;
        dialog_.display.showIndex = false;
        dialog_.display.showAscii = true;
        dialog_.comparison.exclude = "*.o; build/";
        dialog_.comparison.skipVersionControl = true;
        dialog_.comparison.ignoreNameCase = false;
        dialog_.comparison.renameSimilarity = 60;
        dialog_.comparison.dirTextOptions = true;
        dialog_.show();
    }

    // EXPECT_NE rather than ASSERT_NE, because gtest's fatal assertions only compile in functions
    // returning void; a missing control is reported by name and null is returned.
    QLineEdit* Edit(const char* name) const
    {
        auto* edit = dialog_.findChild<QLineEdit*>(QLatin1String(name));
        EXPECT_NE(edit, nullptr) << name;
        return edit;
    }

    QCheckBox* CheckBox(const char* name) const
    {
        auto* box = dialog_.findChild<QCheckBox*>(QLatin1String(name));
        EXPECT_NE(box, nullptr) << name;
        return box;
    }

    void PressOk() const
    {
        // Clicks the button box's OK, so the dialog's own accept handling, with its checks, runs
        // as it does for a user.
        dialog_.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }

    // Made before the dialog, which needs it.
    QApplication& app_ = TestApp();
    RecordingPropertyDlg dialog_;
};

} // namespace

TEST_F(PropertyDlgTest, ControlsStartFromTheFields)
{
    EXPECT_EQ(dialog_.windowTitle().toStdString(), "Properties");
    EXPECT_EQ(Edit("txtBlockSize")->text().toStdString(), "3");
    EXPECT_EQ(Edit("binBlockSize")->text().toStdString(), "12");
    EXPECT_EQ(Edit("txtLimit")->text().toStdString(), "500");
    EXPECT_EQ(Edit("binLimit")->text().toStdString(), "2000");
    EXPECT_EQ(Edit("tabSize")->text().toStdString(), "8");
    EXPECT_EQ(Edit("bytesPerRow")->text().toStdString(), "16");
    EXPECT_TRUE(CheckBox("ignoreCase")->isChecked());
    EXPECT_FALSE(CheckBox("ignoreBlanks")->isChecked());
    EXPECT_FALSE(CheckBox("showIndex")->isChecked());
    EXPECT_TRUE(CheckBox("showAscii")->isChecked());
    EXPECT_EQ(Edit("exclude")->text().toStdString(), "*.o; build/");
    EXPECT_TRUE(CheckBox("skipVersionControl")->isChecked());
    EXPECT_FALSE(CheckBox("ignoreNameCase")->isChecked());
    EXPECT_EQ(Edit("renameSimilarity")->text().toStdString(), "60");
    EXPECT_TRUE(CheckBox("dirTextOptions")->isChecked());
}

// The default limit is the largest value a box takes; what it means is told
// beside the number.
TEST_F(PropertyDlgTest, LimitBoxesTellThatTheLargestValueMeansNoLimit)
{
    for (const char* name : {"txtLimit", "binLimit"}) {
        const std::string tip = Edit(name)->toolTip().toStdString();
        // A substring search, so the tooltip may say more around this phrase.
        EXPECT_NE(tip.find("2147483647 (the default), means no limit"), std::string::npos)
            << name << ": " << tip;
    }
}

TEST_F(PropertyDlgTest, OkTakesEveryControl)
{
    // Probes the parser at its edges: surrounding spaces and a leading plus are accepted, as are
    // the lowest values (1 for sizes and bytes per row, 0 for txtLimit and renameSimilarity) and
    // 2147483647 for a limit.
    Edit("txtBlockSize")->setText(QStringLiteral("1"));
    Edit("binBlockSize")->setText(QStringLiteral("100"));
    Edit("txtLimit")->setText(QStringLiteral("0"));
    Edit("binLimit")->setText(QStringLiteral(" 2147483647 "));
    Edit("tabSize")->setText(QStringLiteral("16"));
    Edit("bytesPerRow")->setText(QStringLiteral("+1"));
    CheckBox("ignoreCase")->setChecked(false);
    CheckBox("ignoreBlanks")->setChecked(true);
    CheckBox("showIndex")->setChecked(true);
    CheckBox("showAscii")->setChecked(false);
    // Exclude is stored with the outer spaces trimmed and the inner text kept, as checked below.
    Edit("exclude")->setText(QStringLiteral("  __pycache__/; !keep.pyc  "));
    CheckBox("skipVersionControl")->setChecked(false);
    CheckBox("ignoreNameCase")->setChecked(true);
    Edit("renameSimilarity")->setText(QStringLiteral("0"));
    CheckBox("dirTextOptions")->setChecked(false);

    PressOk();

    // An empty record means no entry was refused.
    EXPECT_TRUE(dialog_.prompts.empty());
    EXPECT_EQ(dialog_.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_EQ(Fields(dialog_),
              "index 1 bin 100/2147483647 txt 1/0 row 1 tab 16 blanks 1 case 0 ascii 0");
    EXPECT_EQ(dialog_.comparison.exclude, "__pycache__/; !keep.pyc");
    EXPECT_FALSE(dialog_.comparison.skipVersionControl);
    EXPECT_TRUE(dialog_.comparison.ignoreNameCase);
    EXPECT_EQ(dialog_.comparison.renameSimilarity, 0);
    EXPECT_FALSE(dialog_.comparison.dirTextOptions);
}

TEST_F(PropertyDlgTest, RefusedInputKeepsTheDialogOpenWithItsPrompt)
{
    // One refused entry: the box, the text typed, and the one prompt expected.
    struct CASE
    {
        const char* edit;
        const char* text;
        std::string prompt;
    };
    const std::string positive = "Enter a positive integer.";
    const std::string integer = "Enter an integer.";
    const std::string sizes = "Enter an integer between 1 and 100.";
    // Sign and range are told apart per box: for binBlockSize "-1" gets the positive prompt and
    // "0" the range prompt, while for bytesPerRow "-1" gets the range prompt. An out-of-range
    // txtLimit such as 99999999999 and text with an inner space are refused like non-numbers.
    const std::vector<CASE> cases = {
        {"binBlockSize", "0", sizes},
        {"binBlockSize", "101", sizes},
        {"binBlockSize", "-1", positive},
        {"txtBlockSize", "abc", positive},
        {"txtBlockSize", "", positive},
        {"txtBlockSize", "2x", positive},
        {"bytesPerRow", "-1", sizes},
        {"bytesPerRow", "0", sizes},
        {"bytesPerRow", "ten", integer},
        {"tabSize", "17", "Enter an integer between 1 and 16."},
        {"tabSize", "0", "Enter an integer between 1 and 16."},
        {"tabSize", "4.5", integer},
        {"binLimit", "-5", positive},
        {"txtLimit", "99999999999", positive},
        {"txtLimit", "12 34", positive},
        {"renameSimilarity", "101", "Enter an integer between 0 and 100."},
        {"renameSimilarity", "-1", positive},
    };
    // Taken once, because each row puts its box back before the next, so only one box is ever
    // faulty.
    const std::string before = Fields(dialog_);
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " = \"" + c.text + "\"");
        dialog_.prompts.clear();
        // Reset so the result check below reflects only this press.
        dialog_.setResult(QDialog::Rejected);
        QLineEdit* edit = Edit(c.edit);
        const QString good = edit->text();
        edit->setText(QString::fromLatin1(c.text));

        PressOk();

        EXPECT_EQ(dialog_.prompts, std::vector<std::string>{c.prompt});
        EXPECT_TRUE(dialog_.isVisible());
        EXPECT_NE(dialog_.result(), QDialog::Accepted);
        EXPECT_EQ(Fields(dialog_), before);
        // The faulty text is selected, ready to be typed over.
        EXPECT_EQ(edit->selectedText().toStdString(), c.text);
        // Restores the valid text so the next row starts from a valid dialog.
        edit->setText(good);
    }
}

TEST_F(PropertyDlgTest, FirstFaultyBoxInFieldOrderIsNamed)
{
    // The binary block size comes before the text block size, though the
    // text group is shown first.
    Edit("txtBlockSize")->setText(QStringLiteral("0"));
    // binBlockSize and tabSize are faulty too, but only one prompt is expected.
    Edit("binBlockSize")->setText(QStringLiteral("x"));
    Edit("tabSize")->setText(QStringLiteral("99"));

    PressOk();

    // The positive-integer prompt belongs to binBlockSize's "x", not to the range prompt that
    // txtBlockSize's "0" would get.
    EXPECT_EQ(dialog_.prompts, std::vector<std::string>{"Enter a positive integer."});
    EXPECT_TRUE(Edit("binBlockSize")->hasSelectedText());
    EXPECT_FALSE(Edit("txtBlockSize")->hasSelectedText());
}

TEST_F(PropertyDlgTest, CancelLeavesTheFields)
{
    const std::string before = Fields(dialog_);
    Edit("tabSize")->setText(QStringLiteral("2"));
    CheckBox("showIndex")->setChecked(true);

    // Cancel discards the typed tab size and the checked box.
    dialog_.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();

    EXPECT_EQ(dialog_.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_EQ(Fields(dialog_), before);
}

// Line filters are one pattern a line, empty lines left out; a pattern that
// cannot be used keeps the dialog open, its problem named.
TEST_F(PropertyDlgTest, LineFiltersAreTakenOneALineOnceEachIsAPattern)
{
    dialog_.comparison.lineFilters = {"^Date:"};
    // Hiding and showing again loads the new lineFilters value into the controls.
    dialog_.hide();
    dialog_.show();
    auto* filters = dialog_.findChild<QPlainTextEdit*>(QStringLiteral("lineFilters"));
    ASSERT_NE(filters, nullptr);
    EXPECT_EQ(filters->toPlainText(), QStringLiteral("^Date:"));
    EXPECT_FALSE(CheckBox("ignoreBlankLines")->isChecked());

    // The second line is not a valid pattern, and the trailing newline leaves an empty last line.
    filters->setPlainText(QStringLiteral("^Date:\nx(\n"));
    CheckBox("ignoreBlankLines")->setChecked(true);
    PressOk();
    EXPECT_EQ(dialog_.prompts,
              std::vector<std::string>{"The line filter \"x(\" is not a pattern: missing closing "
                                       "parenthesis at character 3."});
    EXPECT_TRUE(dialog_.isVisible());
    // Neither the filters nor the ignoreBlankLines box checked in the same press were applied, so
    // a refused press changes nothing.
    EXPECT_EQ(dialog_.comparison.lineFilters, std::vector<std::string>{"^Date:"});
    EXPECT_FALSE(dialog_.comparison.ignoreBlankLines);

    dialog_.prompts.clear();
    // The empty middle line is dropped, while the trailing space inside the second pattern is
    // kept, as the expected vector shows.
    filters->setPlainText(QStringLiteral("^Date:\n\n\\$Id.*\\$ \n"));
    PressOk();
    EXPECT_TRUE(dialog_.prompts.empty());
    EXPECT_EQ(dialog_.result(), QDialog::Accepted);
    EXPECT_EQ(dialog_.comparison.lineFilters, (std::vector<std::string>{"^Date:", "\\$Id.*\\$ "}));
    EXPECT_TRUE(dialog_.comparison.ignoreBlankLines);
}
