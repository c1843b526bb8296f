#pragma once

#include "presentation/aligned_grid.h"
#include "presentation/block_partners.h"
#include "presentation/line_changes.h"
#include "presentation/row_model.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CAppearanceSettings;
class CBlockList;
class CDiffDoc;
class COutputBuffer;
struct DIFF_BLOCK;

// The rows of one file comparison as an HTML table, as the window's panes
// show them: text lines with the line numbers of both files and the changes
// inside lines marked, or hex rows; every row in the colours and emphasis of
// its content kind (classes "k0" to "k4", styled by CHtmlPage). The first row
// of a moved block links to the other half of the block, which links back.
class CHtmlListing
{
public:
    // anchors: what every id of this listing starts with, so that several
    // listings share a page. mostRows: the rows written at most; past them
    // the listing ends with a note.
    CHtmlListing(COutputBuffer& out, const CDiffDoc& doc, const CAppearanceSettings& look,
                 std::string anchors, long long mostRows);

    // One table in composite order, or the two files side by side on the
    // row grid the window's aligned panes share (CAlignedGrid). The first
    // row of every difference carries a link to the next one, and a link
    // before the table leads to the first.
    void WriteComposite();
    void WriteSideBySide(std::string_view firstTitle, std::string_view secondTitle);

    // Rows of identical content shown at most, over all tables of the
    // listing; negative (the default) shows them all. A run of identical
    // lines (or bytes) longer than what is left keeps its rows next to the
    // differences and shows one row that says how many it leaves out, so that
    // the rows go to what changed first.
    void SetMostIdenticalRows(long long rows) { identicalLeft_ = rows; }
    // Identical blocks are then left out, each replaced by a row that says
    // how much it held.
    void LeaveOutIdentical(bool leaveOut) { leaveOutIdentical_ = leaveOut; }

    long long RowsWritten() const { return rows_; }
    bool WasCut() const { return cut_; }

private:
    // The composite table of the list of all blocks.
    void WriteTable(const CBlockList& list);
    // The rows of the aligned grid: text lines, or hex rows.
    void WriteAlignedText(const CAlignedGrid& grid);
    void WriteAlignedHex(const CAlignedGrid& grid);
    // One side's cells of a row of the grid: its line, or filler.
    void WriteAlignedCells(const CAlignedGrid::SEGMENT& segment, int side, long long offset);
    // The link to the first difference, when there is one; stops: how many
    // differences the table has.
    void WriteNavigation(long long stops);
    // Starts a row; a difference's first row gets its anchor and the link
    // to the next difference.
    bool IsStop(const DIFF_BLOCK& block) const;
    void BeginRow(bool stop);
    // False when the listing was cut inside the block. afterChange and
    // beforeChange: a difference stands before or after the block.
    bool WriteTextBlock(const DIFF_BLOCK& block, bool afterChange, bool beforeChange);
    // How many of the rows of an identical run, at its start and at its end,
    // are shown; all at the start when identical rows are not bounded.
    std::pair<long long, long long> ShownEdges(const DIFF_BLOCK& block, long long rows,
                                               bool afterChange, bool beforeChange);
    // One row in place of count identical lines (hex: bytes) left out, and
    // why, when it is not plain.
    void WriteLeftOut(int columns, long long count, bool hex, std::string_view cssClass,
                      std::string_view why);
    // The rows [first, end) of a run of identical lines that fold behind
    // one row that opens them; none when end <= first.
    struct FOLD
    {
        long long first = 0;
        long long end = 0;
    };
    static FOLD FoldOf(long long count, bool afterChange, bool beforeChange);
    // Opens the fold before row offset of its run, or closes it there.
    void FoldAt(const FOLD& fold, long long offset, int columns);
    void CloseFold();
    // False when the listing was cut there. hex: the block counts bytes.
    bool WriteIdenticalRun(const DIFF_BLOCK& block, bool hex, int columns);
    // pane: -1 for both numbers of a composite row, else that side's.
    void WriteLineNumbers(const DIFF_BLOCK& block, int offset, int pane);
    void WriteMarker(const DIFF_BLOCK& block, int offset);
    void AppendMovedLink(const DIFF_BLOCK& block, const DIFF_BLOCK& partner);
    void WriteLineText(const DIFF_BLOCK& block, int side, int line, int offset);
    std::vector<LineChanges::Span> ChangesOf(const DIFF_BLOCK& block, int offset) const;
    void WriteHexRows(const CBlockList& list);
    void BeginHexRow(long long offset);
    void EndHexRow();
    void WriteHexPiece(const DIFF_BLOCK& block, const unsigned char* bytes, int count,
                       bool blockStart);
    // The id of a moved block's first row in the file of side.
    std::string MovedAnchor(const DIFF_BLOCK& block, int side) const;
    // Counts a row about to be written; at the bound, ends the table with a
    // note instead (columns wide) and says no.
    bool RoomForRow(int columns);

    COutputBuffer& out_;
    const CDiffDoc& doc_;
    const CAppearanceSettings& look_;
    std::string anchors_;
    long long mostRows_;
    long long rows_ = 0;
    long long tableRows_ = 0;
    long long identicalLeft_ = -1;
    // The identical runs of the table not yet written.
    long long commonLeft_ = 0;
    bool leaveOutIdentical_ = false;
    bool cut_ = false;
    // The differences of the table, and how many rows so far started one.
    long long stops_ = 0;
    long long stopsWritten_ = 0;
    bool tableCut_ = false;
    // The folds written so far, for their ids, and whether rows go into one.
    long long foldsWritten_ = 0;
    bool foldOpen_ = false;
    CBlockPartners partners_;
    // The files' lines and bytes, as the window's rows read them.
    CRowModel model_;
    // The row being built, and for hex rows their two columns.
    std::string row_;
    std::string hexColumn_;
    std::string charColumn_;
    std::string hexOffset_;
    // A difference starts in the hex row being built.
    bool hexStop_ = false;
};
