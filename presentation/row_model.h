#pragma once

#include "presentation/aligned_grid.h"
#include "presentation/block_starts.h"
#include "presentation/content_kind.h"
#include "presentation/diff_navigation.h"

#include <QString>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

class CBlockList;
class CDiffBuf;
class CFileComparison;
struct DIFF_BLOCK;

// The rows of one file comparison as one layout lays them out, read the same
// way by every presenter: the panes, copy and find, and the reports. The
// content is the blocks of the layout's list one after the other (all
// blocks in composite order, or one file's own list), counted in elements:
// lines of text files, bytes of binary ones. A text row is one line; a hex
// row holds bytesPerRow bytes of the content, which may come from several
// blocks.
class CRowModel
{
public:
    struct LAYOUT
    {
        // -1: the composite list of both files; 0 or 1: that file's list.
        int pane = -1;
        // Bytes per hex row; text rows ignore it.
        int bytesPerRow = 16;
        // Moved blocks too short to follow (CShortMoves) show as removed
        // and added.
        bool shortMovesAsChanges = false;
        // A side's pane on the row grid both aligned panes share
        // (CAlignedGrid), where filler stands across from what the other
        // file alone has; the lines of a change are paired as ignoreCase
        // says, as the comparison's options have it.
        bool aligned = false;
        bool ignoreCase = false;

        friend bool operator==(const LAYOUT&, const LAYOUT&) = default;
    };

    // A stretch of one block's content: where it lies in the layout's
    // content, and where it comes from. A Common block shows the file of a
    // side's pane (the first file when composite); any other block shows its
    // own file. Filler, in the aligned layout, stands across from the block
    // of the other file that it gives room to, and shows nothing.
    struct RUN
    {
        const DIFF_BLOCK* block = nullptr;
        ContentKind kind = ContentKind::Normal;
        long long first = 0; // in the layout's content
        long long count = 0;
        long long offset = 0; // of first from the block's start
        int file = 0;         // the file whose content it shows
        long long from = 0;   // where in that file (line or byte)
        bool filler = false;
        // Part of an unimportant change (CLineFilter): shown dimmed.
        bool unimportant = false;
        // Whether a pane shows side's line numbers for it: the composite
        // layout shows both numbers of common content, one of the rest.
        bool HasNumber(int side, int pane) const;
        // side's 1-based line number of content position pos of the run.
        long long NumberAt(int side, long long pos) const;
    };

    CRowModel() = default;
    CRowModel(std::shared_ptr<const CFileComparison> comparison, LAYOUT layout);

    bool IsAligned() const { return grid_ != nullptr; }
    // The grid of the aligned layout; null in the others.
    const CAlignedGrid* Grid() const { return grid_.get(); }

    // Follows a comparison in a layout: cheap when neither changed, so that
    // a pane can ask before every paint.
    void Follow(std::shared_ptr<const CFileComparison> comparison, LAYOUT layout);

    bool IsEmpty() const { return !comparison_; }
    const CFileComparison* Comparison() const { return comparison_.get(); }
    const LAYOUT& Layout() const { return layout_; }
    bool IsHex() const { return hex_; }
    int BytesPerRow() const { return perRow_; }
    // The layout's list; an empty list when nothing is shown.
    const CBlockList& List() const;
    // The content's length in elements, and in rows.
    long long ContentLength() const;
    long long RowCount() const;

    // The runs that cover content first to end (not included), in order.
    std::vector<RUN> Runs(long long first, long long end) const;
    // The run of the block that holds content position pos; no block past
    // the end.
    RUN RunAt(long long pos) const;
    // A line of a file, without its line break; empty past the file's end
    // or in a binary file.
    std::string_view Line(int file, long long line) const;
    // count bytes of a file from pos; null when they reach past its end.
    const unsigned char* BytesOf(int file, long long pos, long long count) const;

    // The stretches [start, end) of the content that both files have, which
    // may fold away.
    std::vector<std::pair<long long, long long>> CommonStretches() const;
    // The same of a list's content.
    static std::vector<std::pair<long long, long long>> CommonStretchesOf(const CBlockList& list);

    // Content position pos's end of the difference that starts there: the
    // end of the blocks from there on that are not common.
    long long DifferenceEnd(long long pos) const;
    // Where Next Difference (F7) and Previous Difference (F8) go from
    // content position p, and which difference stands at p as the status bar
    // counts them, by the stops of the layout's list (CDiffNavigation).
    long long NextDifference(long long p) const;
    long long PreviousDifference(long long p) const;
    CDiffNavigation::ORDINAL DifferenceOrdinal(long long p) const;

    // A row as text, for copying and finding: a text row is its line
    // decoded (CLineText), tabs kept; a hex row is its bytes as upper-case
    // hex pairs with a blank between them.
    QString RowString(long long row) const;
    // What a copy of rows takes: the rows as shown; only the rows that are
    // in one of the files, as that file has them; or every row after the
    // marker of its kind ("- ", "+ ", "< ", "> ", two blanks for identical),
    // as the text report writes them. Hex rows are copied as shown.
    enum class Copy
    {
        Shown,
        FirstFile,
        SecondFile,
        Marked,
    };
    // Rows first to last, each ending in a line break; the empty row after
    // a last line break is left out unless it is all that is asked for.
    QString Text(long long first, long long last, Copy copy = Copy::Shown) const;
    // The characters from byte place firstColumn of row first to byte place
    // endColumn of row last, of text rows: the rows between whole, each
    // with its line break, none after the last; as Text takes the rows of
    // each copy, a marker standing before each row copied from its start.
    // Hex rows are only ever taken whole, by Text.
    QString Characters(long long first, int firstColumn, long long last, int endColumn,
                       Copy copy = Copy::Shown) const;
    // A text row's line, whose bytes the columns of a selection count;
    // empty for filler and hex rows.
    std::string_view RowBytes(long long row) const;
    // The copy that never mixes the lines of the two files without markers:
    // one side's rows as shown; of the composite rows, the file they all
    // belong to, else every row marked.
    Copy PlainCopy(long long first, long long last) const;
    // The bytes of the whole content, in row order: what hex rows show.
    std::string Bytes() const;

    // How a block is shown: a Common block as Normal, an Unmatched block as
    // Old or New and a Moved block as MovedFrom or MovedTo, by its side.
    static ContentKind KindOf(const DIFF_BLOCK& block);
    // The same in this layout, where a short move may show as a change.
    ContentKind KindIn(const DIFF_BLOCK& block) const;

private:
    // What a marked copy puts before a row of kind: "- ", "+ ", "< ", "> ",
    // or two blanks.
    static QString MarkerOf(ContentKind kind);
    const CDiffBuf* Buffer(int file) const;
    // Whether a text row's content is in a file: common content is in both.
    bool RowIsIn(long long row, int file) const;
    // Whether a copy of text rows takes row.
    bool TextRowIsCopied(long long row, Copy copy) const;
    RUN RunOf(std::size_t block) const;
    // The run of a segment of the aligned grid.
    RUN RunOfSegment(std::size_t segment) const;
    std::size_t UnitCount() const;
    std::size_t UnitAt(long long pos) const;
    RUN RunOfUnit(std::size_t unit) const;
    // The byte at content position pos, or -1 where nothing is shown.
    int ByteAt(long long pos) const;

    std::shared_ptr<const CFileComparison> comparison_;
    LAYOUT layout_;
    bool hex_ = false;
    int perRow_ = 16;
    CBlockStarts starts_;
    std::shared_ptr<const CAlignedGrid> grid_;
    // The ids of the moved blocks shown as changes.
    std::unordered_set<int> shortMoves_;
};
