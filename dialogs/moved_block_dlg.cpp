/*
 * Shows a moved block's two excerpts side by side in a read-only dialog. Each line carries its
 * one-based number, and the moved lines are painted in the colours of their kind. The constructor
 * builds a heading and a fixed-font, unwrapped pane for each side in a two-column grid. Show fills
 * both panes from the two places and replaces whatever an earlier call left. TitleOf and TextOf
 * read back what Show set.
 */
#include "dialogs/moved_block_dlg.h"

#include "views/appearance.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>

CMovedBlockDlg::CMovedBlockDlg(const CAppearance& appearance, QWidget* parent)
    : QDialog(parent), appearance_(appearance)
{
    setWindowTitle(tr("Moved Block"));
    auto* layout = new QGridLayout(this);
    // Side 0 is the first file and side 1 the second; the side is also the grid column, with
    // headings in row 0 and panes in row 1.
    for (int side = 0; side < 2; ++side) {
        titles_[static_cast<std::size_t>(side)] = new QLabel(this);
        auto* text = new QPlainTextEdit(this);
        text->setReadOnly(true);
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        texts_[static_cast<std::size_t>(side)] = text;
        layout->addWidget(titles_[static_cast<std::size_t>(side)], 0, side);
        layout->addWidget(text, 1, side);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button emits rejected, which is tied to close.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons, 2, 0, 1, 2);
    resize(900, 420);
}

void CMovedBlockDlg::Show(const std::array<CMovedBlockExcerpt::PLACE, 2>& places)
{
    for (int side = 0; side < 2; ++side) {
        const CMovedBlockExcerpt::PLACE& place = places[static_cast<std::size_t>(side)];
        const long long last = place.first + static_cast<long long>(place.lines.size());
        const int digits = static_cast<int>(QString::number(last).size());
        QStringList lines;
        for (std::size_t i = 0; i < place.lines.size(); ++i) {
            // A positive field width in arg pads on the left. The number shown is first + i + 1,
            // so first counts from zero.
            lines << QStringLiteral("%1  %2")
                         .arg(place.first + static_cast<long long>(i) + 1, digits)
                         .arg(place.lines[i]);
        }
        QPlainTextEdit* text = texts_[static_cast<std::size_t>(side)];
        text->setPlainText(lines.join(QLatin1Char('\n')));
        // The moved lines on the ground of their kind, as in the panes.
        const ContentKind kind = side == 0 ? ContentKind::MovedFrom : ContentKind::MovedTo;
        QList<QTextEdit::ExtraSelection> marks;
        for (long long line = place.movedFirst; line < place.movedFirst + place.movedCount;
             ++line) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(
                text->document()->findBlockByNumber(static_cast<int>(line - place.first)));
            mark.format.setBackground(appearance_.BgColor(kind));
            mark.format.setForeground(appearance_.TxtColor(kind));
            // Paints the whole row width, not just the characters of the line.
            mark.format.setProperty(QTextFormat::FullWidthSelection, true);
            marks << mark;
        }
        text->setExtraSelections(marks);
        // Each pane opens scrolled to its first line.
        text->moveCursor(QTextCursor::Start);
        const QString which = side == 0 ? tr("First file, moved away from lines %1-%2")
                                        : tr("Second file, moved to lines %1-%2");
        // The heading gives the moved range one-based and inclusive: movedFirst 12 and count 3
        // read "13-15".
        titles_[static_cast<std::size_t>(side)]->setText(
            which.arg(place.movedFirst + 1).arg(place.movedFirst + place.movedCount));
    }
}

QString CMovedBlockDlg::TitleOf(int side) const
{
    return titles_[static_cast<std::size_t>(side)]->text();
}

QString CMovedBlockDlg::TextOf(int side) const
{
    return texts_[static_cast<std::size_t>(side)]->toPlainText();
}
