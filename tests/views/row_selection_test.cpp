/*
 * Drives CDiffView with real Qt mouse and key events and checks what its selection copies as text,
 * how selected rows are painted, and what the pane host is offered. The fixture supplies the
 * document, appearance and host; each test runs a comparison or opens a file, builds a view, shows
 * it through Show and only then sends events. The view's state persists across events, so each
 * press, move, release or key acts on the selection the previous one left. CRowSelection is also
 * tested alone, and CRowSearch::Find is tested over a CRowModel built from the comparison.
 */
#include "file_result_fixture.h"
#include "presentation/row_model.h"
#include "views/diff_view.h"
#include "views/row_search.h"
#include "views/row_selection.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Selecting rows with the mouse and the keys, and the rows' text as copied.
class RowSelectionTest : public CFileResultFixture
{
protected:
    // The side and the composite flag are set before the update, so the update already sees the
    // layout under test; the 600 by 400 size fixes the viewport width the tests sample against.
    void Show(CDiffView& view, int sideIndex, bool composite)
    {
        view.sideIndex = sideIndex;
        view.composite = composite;
        view.resize(600, 400);
        view.show();
        view.OnUpdate(UpdateHint::FileResultChanged);
    }

    // Mouse events at the middle of a content row, as the viewport gets them.
    static void Mouse(CDiffView& view, QEvent::Type type, long long row,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const int lineHeight = view.Metrics().lineHeight;
        // Middle of the row in viewport coordinates: with a line height of 16 and no scroll, row 2
        // lands at y 40; subtracting the scroll position keeps this true once the view has
        // scrolled.
        const QPointF at(20, row * lineHeight + lineHeight / 2 - view.ScrollPosition().y());
        // Press and move carry the left button as held, a release carries none, as Qt reports it
        // for a real button.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), Qt::LeftButton, held,
                          modifiers);
        // sendEvent delivers synchronously, so the selection has changed by the time the helper
        // returns.
        QApplication::sendEvent(view.viewport(), &event);
    }

    // The same at a height in the pane and x pixels from its left edge.
    static void MouseAt(CDiffView& view, QEvent::Type type, long long row, int x,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const int lineHeight = view.Metrics().lineHeight;
        // The tests pass 1 for a row's start, a few pixels for the line numbers, or near the right
        // edge for a row's end.
        const QPointF at(x, row * lineHeight + lineHeight / 2 - view.ScrollPosition().y());
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), Qt::LeftButton, held,
                          modifiers);
        QApplication::sendEvent(view.viewport(), &event);
    }

    // One move only, so no rows in between are visited on the way.
    static void Drag(CDiffView& view, long long from, long long to)
    {
        Mouse(view, QEvent::MouseButtonPress, from);
        Mouse(view, QEvent::MouseMove, to);
        Mouse(view, QEvent::MouseButtonRelease, to);
    }

    // Keys go to the view itself, not its viewport, and only as a press.
    static void Key(CDiffView& view, int key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&view, &event);
    }
};

// A: a1..a6, B: b1 b2, C: c1..c6; the second file has A C B.
TEST_F(RowSelectionTest, ACopyAcrossBlocksHasTheRowsOfEachLayout)
{
    // Old side rows: A 0 to 5, B 6 and 7; new side: A 0 to 5, C 6 to 11, B 12 and 13.
    CompareWithAMove();
    struct Case
    {
        const char* name;
        int side;
        bool composite;
        long long from;
        long long to;
        const char* text;
    };
    // Rows counted from 0: on the old side rows 4 to 6 give a5 a6 b1; the upward drag from 7 to 5
    // still comes out top to bottom.
    const Case cases[] = {
        {"old side, from A into B", 0, false, 4, 6, "a5\na6\nb1\n"},
        {"new side, from C into B", 1, false, 11, 12, "c6\nb1\n"},
        // The composite shows B at its old and its new place.
        {"composite, over all three", 0, true, 5, 8, "a6\nb1\nb2\nc1\n"},
        {"dragged upwards", 1, false, 7, 5, "a6\nc1\nc2\n"},
    };
    for (const Case& c : cases) {
        // A fresh view for each case, so no selection carries over.
        CDiffView view(doc_, appearance_, host_);
        Show(view, c.side, c.composite);
        Drag(view, c.from, c.to);
        EXPECT_EQ(view.SelectedText(), QString::fromLatin1(c.text)) << c.name;
    }
}

TEST_F(RowSelectionTest, ShiftClickAndShiftKeysExtendFromTheAnchor)
{
    CompareOneChangedLine();
    CDiffView view(doc_, appearance_, host_);
    Show(view, 1, false);
    // Press and release at row 2 set the anchor; the Shift press at 4 selects rows 2 to 4 from it.
    Mouse(view, QEvent::MouseButtonPress, 2);
    Mouse(view, QEvent::MouseButtonRelease, 2);
    Mouse(view, QEvent::MouseButtonPress, 4, Qt::ShiftModifier);
    EXPECT_EQ(view.SelectedText(), "3\nnew\n4\n");
    Key(view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(view.SelectedText(), "3\nnew\n4\n5\n");
    // The active end moves from 5 to 3 while the anchor stays at 2.
    Key(view, Qt::Key_Up, Qt::ShiftModifier);
    Key(view, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(view.SelectedText(), "3\nnew\n");
    Key(view, Qt::Key_Up, Qt::ShiftModifier);
    // With the active end back on the anchor, one row stays selected.
    EXPECT_EQ(view.SelectedText(), "3\n");
    // Home takes the active end to row 0, so rows 0 to 2, with the anchor still at 2.
    Key(view, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(view.SelectedText(), "1\n2\n3\n");
    Key(view, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(view.SelectedText(), "3\nnew\n4\n5\n6\n");
    // Without shift the keys only scroll.
    Key(view, Qt::Key_Up, Qt::NoModifier);
    // The selection still ends at the last row, where Shift+End put it.
    EXPECT_EQ(view.Selection().Last(), view.Rows().RowCount() - 1);

    view.SelectAll();
    EXPECT_EQ(view.SelectedText(), "1\n2\n3\nnew\n4\n5\n6\n");
    // A new result starts without a selection.
    CompareOneChangedLine();
    // The same comparison run again must still clear the selection once the view is updated.
    view.OnUpdate(UpdateHint::FileResultChanged);
    EXPECT_TRUE(view.Selection().IsEmpty());
    EXPECT_EQ(view.SelectedText(), "");
}

TEST_F(RowSelectionTest, SelectedRowsAreDrawnInTheHighlightColours)
{
    CompareOneChangedLine();
    CDiffView view(doc_, appearance_, host_);
    Show(view, 0, false);
    Drag(view, 1, 2);
    const QColor highlight = view.palette().color(QPalette::Highlight);
    // Three pixels in from the right edge, to sample each row's background and not its text.
    const int x = view.viewport()->width() - 3;
    const int lineHeight = view.Metrics().lineHeight;
    const QImage image = view.viewport()->grab().toImage();
    // The unselected rows 0 and 3 keep the fixture's own background colours.
    EXPECT_EQ(image.pixelColor(x, lineHeight / 2).rgb(), Bg(16).rgb());
    EXPECT_EQ(image.pixelColor(x, lineHeight + lineHeight / 2).rgb(), highlight.rgb());
    EXPECT_EQ(image.pixelColor(x, 2 * lineHeight + lineHeight / 2).rgb(), highlight.rgb());
    EXPECT_EQ(image.pixelColor(x, 3 * lineHeight + lineHeight / 2).rgb(), Bg(7).rgb());
}

TEST_F(RowSelectionTest, TextRowsAreDecodedAsShownAndKeepTheirTabs)
{
    // The second line has a tab and a lone byte where the first has a two-byte sequence; both must
    // copy as the same shown character.
    ASSERT_TRUE(doc_.OpenSingleFile(Write("mixed.txt", "caf\xC3\xA9\n\tcaf\xE9\n")));
    CDiffView view(doc_, appearance_, host_);
    Show(view, 0, false);
    view.SelectAll();
    EXPECT_EQ(view.SelectedText(), QString::fromUtf8("caf\xC3\xA9\n\tcaf\xC3\xA9\n"));
}

TEST_F(RowSelectionTest, HexRowsCopyTheirBytesAsHexPairs)
{
    // With 4 bytes a row, the 12 common bytes fill rows 0 to 2 and the differing bytes fall in row
    // 3.
    appearance_.bytesPerRow = 4;
    const std::string common("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B", 12);
    ASSERT_TRUE(doc_.RunFileComparison(Write("old.bin", common + std::string("\xFF\xFE", 2)),
                                       Write("new.bin", common + std::string("\x7F", 1))));
    for (const bool composite : {false, true}) {
        CDiffView view(doc_, appearance_, host_);
        Show(view, 0, composite);
        Drag(view, 1, 3);
        // Pairs are upper case and space separated; the composite row 3 holds both sides'
        // differing bytes, FF FE from the old file and 7F from the new.
        const QString expected = composite ? "04 05 06 07\n08 09 0A 0B\nFF FE 7F\n"
                                           : "04 05 06 07\n08 09 0A 0B\nFF FE\n";
        EXPECT_EQ(view.SelectedText(), expected) << composite;
    }
}

// By characters, a drag runs from the place pressed to the place let go, a
// double click takes a word, a third click the line, and Shift with the
// arrows moves the active end a character or a row at a time; each
// selection is offered as the desktop's primary selection.
TEST_F(RowSelectionTest, CharactersAreSelectedByDragClicksAndArrows)
{
    ASSERT_TRUE(doc_.OpenSingleFile(
        Write("words.txt", "alpha beta gamma\ncaf\xC3\xA9 au lait\nlast line\n")));
    CDiffView view(doc_, appearance_, host_);
    // Set before Show, like the other flags the view reads.
    view.selectByCharacters = true;
    Show(view, 0, false);
    // Near the right edge, to the right of the text of these short rows.
    const int far = view.viewport()->width() - 2;
    const auto text = [&view] { return view.SelectedText().toStdString(); };

    MouseAt(view, QEvent::MouseButtonPress, 0, 1);
    MouseAt(view, QEvent::MouseMove, 1, far);
    MouseAt(view, QEvent::MouseButtonRelease, 1, far);
    EXPECT_TRUE(view.Selection().ByCharacters());
    // From the start of row 0 to the end of row 1: row 0 keeps its newline, row 1 gets none.
    EXPECT_EQ(text(), "alpha beta gamma\ncaf\xC3\xA9 au lait");
    ASSERT_FALSE(host_.offered.empty());
    EXPECT_EQ(host_.offered.back().toStdString(), text());

    // A click alone selects nothing, and offers nothing.
    const std::size_t offered = host_.offered.size();
    MouseAt(view, QEvent::MouseButtonPress, 2, 1);
    MouseAt(view, QEvent::MouseButtonRelease, 2, 1);
    EXPECT_EQ(text(), "");
    EXPECT_EQ(host_.offered.size(), offered);

    // Near the right edge the double click takes the row's last word, at x 1 its first.
    MouseAt(view, QEvent::MouseButtonDblClick, 0, far);
    EXPECT_EQ(text(), "gamma");
    MouseAt(view, QEvent::MouseButtonDblClick, 0, 1);
    EXPECT_EQ(text(), "alpha");
    MouseAt(view, QEvent::MouseButtonRelease, 0, 1);
    // This press after the double click and its release counts as the third click and takes the
    // whole line with its newline.
    MouseAt(view, QEvent::MouseButtonPress, 0, 1);
    EXPECT_EQ(text(), "alpha beta gamma\n");
    MouseAt(view, QEvent::MouseButtonRelease, 0, 1);

    // A selected word stands on the highlight; the rest of its row does not.
    MouseAt(view, QEvent::MouseButtonDblClick, 0, 1);
    const QImage image = view.viewport()->grab().toImage();
    const QRgb highlight = view.palette().color(QPalette::Highlight).rgb();
    const int middle = view.Metrics().lineHeight / 2;
    EXPECT_EQ(image.pixelColor(1, middle).rgb(), highlight);
    EXPECT_NE(image.pixelColor(far, middle).rgb(), highlight);

    // Four Shift+Right steps give four characters although the text has five bytes, so steps go by
    // character.
    MouseAt(view, QEvent::MouseButtonPress, 1, 1);
    for (int i = 0; i < 4; ++i)
        Key(view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(text(), "caf\xC3\xA9");
    EXPECT_EQ(host_.offered.back().toStdString(), text());
    // Back over the row's start, onto the end of the row before.
    for (int i = 0; i < 5; ++i)
        Key(view, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(text(), "\n");
    // The active end moves back into row 1 and the selection becomes that row without its newline.
    Key(view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(text(), "caf\xC3\xA9 au lait");
    // Ctrl with End runs the active end to the end of the text, past the last newline.
    Key(view, Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(text(), "caf\xC3\xA9 au lait\nlast line\n");
    Key(view, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(text(), "caf\xC3\xA9 au lait\nlast line\n");
    // One row up drops the last line but keeps row 1's newline.
    Key(view, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(text(), "caf\xC3\xA9 au lait\n");
}

// Over the line numbers a drag still selects whole rows; with characters
// off, every selection is of rows, and is offered as the primary selection
// too.
TEST_F(RowSelectionTest, RowsAreSelectedOverTheLineNumbersOrWithCharactersOff)
{
    ASSERT_TRUE(doc_.OpenSingleFile(Write("rows.txt", "one\ntwo\nthree\n")));
    for (const bool characters : {true, false}) {
        CDiffView view(doc_, appearance_, host_);
        view.selectByCharacters = characters;
        // With characters on, the line numbers are shown and x 2 falls on them; with characters
        // off, there are none.
        view.showLineNumbers = characters;
        Show(view, 0, false);
        MouseAt(view, QEvent::MouseButtonPress, 0, 2);
        MouseAt(view, QEvent::MouseMove, 1, 2);
        MouseAt(view, QEvent::MouseButtonRelease, 1, 2);
        EXPECT_FALSE(view.Selection().ByCharacters()) << characters;
        EXPECT_EQ(view.SelectedText(), "one\ntwo\n") << characters;
        ASSERT_FALSE(host_.offered.empty());
        EXPECT_EQ(host_.offered.back(), "one\ntwo\n") << characters;
        // Double clicks are clicks on rows.
        if (!characters) {
            // In row mode a double click selects only the clicked row.
            MouseAt(view, QEvent::MouseButtonDblClick, 2, 2);
            EXPECT_EQ(view.SelectedText(), "three\n");
        }
    }
}

TEST(RowSelectionLogic, AnchorStaysWhileTheActiveEndMoves)
{
    CRowSelection selection;
    EXPECT_FALSE(selection.Contains(0));
    // The first ExtendTo on an empty selection puts the anchor and the active end both on row 5.
    selection.ExtendTo(5);
    EXPECT_EQ(selection.First(), 5);
    // Only the active end moves, so the range runs 2 to 5.
    selection.ExtendTo(2);
    EXPECT_EQ(selection.First(), 2);
    EXPECT_EQ(selection.Last(), 5);
    EXPECT_TRUE(selection.Contains(3));
    EXPECT_FALSE(selection.Contains(6));
    // With no rows, selecting all leaves the selection empty.
    selection.SelectAll(0);
    EXPECT_TRUE(selection.IsEmpty());
}

// --- Finding ---------------------------------------------------------------------------

TEST_F(RowSelectionTest, FindGoesRowByRowWithCaseAndWrapping)
{
    ASSERT_TRUE(doc_.OpenSingleFile(Write("find.txt", "Alpha\nbeta\nALPHA\ngamma\nalpha\n")));
    const CRowModel rows(doc_.Comparison(), {-1, 16});
    struct Case
    {
        const char* needle;
        long long from;
        bool forwards;
        bool matchCase;
        long long row;
        bool wrapped;
    };
    // From -1 the search starts at the first row forwards and the last row backwards; the match on
    // the start row itself is found only after wrapping, as from 4 with the case kept; without a
    // match the row is -1 and nothing counts as wrapped.
    const Case cases[] = {
        {"alpha", -1, true, false, 0, false},  {"alpha", 0, true, false, 2, false},
        {"alpha", 2, true, true, 4, false},    {"alpha", 4, true, true, 4, true},
        {"alpha", 4, true, false, 0, true},    {"alpha", 0, false, false, 4, true},
        {"ALPHA", 4, false, true, 2, false},   {"delta", 0, true, false, -1, false},
        {"gamma", -1, false, false, 3, false},
    };
    for (const Case& c : cases) {
        const CRowSearch::MATCH match =
            CRowSearch::Find(rows, QString::fromLatin1(c.needle), c.from, c.forwards, c.matchCase);
        EXPECT_EQ(match.firstRow, c.row) << c.needle << " from " << c.from;
        EXPECT_EQ(match.wrapped, c.wrapped) << c.needle << " from " << c.from;
    }
}

TEST_F(RowSelectionTest, HexRowsFindHexBytesOrTextOverRowEnds)
{
    appearance_.bytesPerRow = 4;
    // 13 bytes at 4 a row give rows 0 to 3: 00 01 z z, H e L L, o 00 AB CD and a last row holding
    // only 02.
    ASSERT_TRUE(
        doc_.OpenSingleFile(Write("find.bin", std::string("\x00\x01zzHeLLo\x00\xAB\xCD\x02", 13))));
    ASSERT_EQ(doc_.firstBuf()->type(), CDiffBuf::Binary);
    const CRowModel rows(doc_.Comparison(), {-1, 4});
    // Space separated hex pairs become bytes; an odd count of digits comes back as the text
    // itself.
    EXPECT_EQ(CRowSearch::HexNeedle("ab cd"), QByteArray("\xAB\xCD"));
    EXPECT_EQ(CRowSearch::HexNeedle("abc"), QByteArray("abc"));
    struct Case
    {
        const char* needle;
        bool matchCase;
        long long first;
        long long last;
    };
    // A match reports its first and its last row, so one that runs over row ends spans several
    // rows.
    const Case cases[] = {
        {"cd 02", false, 2, 3},    // the bytes CD 02, from the third row into the fourth
        {"00 AB cd", true, 2, 2},  // hex pairs match whatever the case option
        {"zzhello", false, 0, 2},  // text over three rows
        {"zzhello", true, -1, -1}, // not with the case kept
        {"HeLLo", true, 1, 2},
    };
    for (const Case& c : cases) {
        const CRowSearch::MATCH match =
            CRowSearch::Find(rows, QString::fromLatin1(c.needle), -1, true, c.matchCase);
        EXPECT_EQ(match.firstRow, c.first) << c.needle;
        EXPECT_EQ(match.lastRow, c.last) << c.needle;
    }
}

} // namespace
