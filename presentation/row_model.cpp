/*
 * Implements CRowModel. Follow derives the layout's state once per change of comparison or layout:
 * hex or text, the short moves, the aligned grid shared by both panes, and the block starts. Every
 * query then walks "units": the grid's segments when there is a grid, otherwise the list's blocks.
 * Each unit is turned into a RUN that says which file and position a stretch of content shows.
 * Rows, copies, navigation and the hex byte stream are all read off those runs.
 */
#include "presentation/row_model.h"

#include "document/file_comparison.h"
#include "engine/text_buf.h"
#include "presentation/block_partners.h"
#include "presentation/line_text.h"
#include "presentation/short_moves.h"

#include <algorithm>
#include <mutex>

namespace {

// A function-local static, so that List can hand out a reference even when no comparison is
// followed.
const CBlockList& EmptyList()
{
    static const CBlockList empty;
    return empty;
}

// The grid of the comparison both aligned panes show, made once for the two:
// pairing the lines of every change costs more than anything else a pane
// does with a comparison. Only the panes hold it, so that it goes with them.
std::shared_ptr<const CAlignedGrid>
SharedGrid(const std::shared_ptr<const CFileComparison>& comparison, bool ignoreCase)
{
    // The cache holds only weak references, so the grid lives exactly as long as a pane holds it.
    // A second pane asking for the same comparison and case setting gets the same grid, while a
    // change to either builds a new one. The mutex guards all four statics together.
    static std::mutex guard;
    static std::weak_ptr<const CFileComparison> madeFor;
    static bool madeIgnoringCase = false;
    static std::weak_ptr<const CAlignedGrid> made;
    const std::lock_guard<std::mutex> lock(guard);
    std::shared_ptr<const CAlignedGrid> grid = made.lock();
    if (!grid || madeFor.lock() != comparison || madeIgnoringCase != ignoreCase) {
        grid = std::make_shared<const CAlignedGrid>(*comparison, ignoreCase);
        made = grid;
        madeFor = comparison;
        madeIgnoringCase = ignoreCase;
    }
    return grid;
}

} // namespace

// Filler never shows a number. In a side's pane, only that pane's file is numbered. The composite
// layout numbers both sides of common content and only the owning side of the rest.
bool CRowModel::RUN::HasNumber(int side, int pane) const
{
    if (filler)
        return false;
    if (pane >= 0)
        return side == file;
    return block->IsCommon() || block->side() == side;
}

long long CRowModel::RUN::NumberAt(int side, long long pos) const
{
    return static_cast<long long>(block->PosIn(side)) + offset + (pos - first) + 1;
}

CRowModel::CRowModel(std::shared_ptr<const CFileComparison> comparison, LAYOUT layout)
{
    Follow(std::move(comparison), layout);
}

void CRowModel::Follow(std::shared_ptr<const CFileComparison> comparison, LAYOUT layout)
{
    // The derived state is rebuilt only when the comparison or layout changes, while starts_ is
    // refreshed on every call. perRow_ is kept at least 1 so that RowCount never divides by zero.
    // The grid exists only for a pair shown in a side's aligned pane.
    if (comparison != comparison_ || !(layout == layout_)) {
        comparison_ = std::move(comparison);
        layout_ = layout;
        perRow_ = std::max(layout.bytesPerRow, 1);
        hex_ = comparison_ && comparison_->firstBuf() &&
               comparison_->firstBuf()->type() == CDiffBuf::Binary;
        shortMoves_.clear();
        if (comparison_ && layout.shortMovesAsChanges)
            shortMoves_ = CShortMoves::Find(*comparison_);
        grid_.reset();
        if (comparison_ && comparison_->IsPair() && layout.aligned && layout.pane >= 0)
            grid_ = SharedGrid(comparison_, layout.ignoreCase);
    }
    starts_.Refresh(List());
}

const CBlockList& CRowModel::List() const
{
    if (!comparison_)
        return EmptyList();
    if (layout_.pane < 0)
        return comparison_->allList();
    return layout_.pane == 0 ? comparison_->firstList() : comparison_->secondList();
}

long long CRowModel::ContentLength() const
{
    return grid_ ? grid_->Length() : List().total();
}

long long CRowModel::RowCount() const
{
    const long long total = ContentLength();
    // Hex rows round up: 33 bytes at 16 per row give (33 + 15) / 16 = 3 rows, the last holding one
    // byte.
    return hex_ ? (total + perRow_ - 1) / perRow_ : total;
}

const CDiffBuf* CRowModel::Buffer(int file) const
{
    if (!comparison_)
        return nullptr;
    return file == 0 ? comparison_->firstBuf() : comparison_->secondBuf();
}

CRowModel::RUN CRowModel::RunOf(std::size_t b) const
{
    const DIFF_BLOCK& block = *List().Blocks()[b];
    RUN run;
    run.block = &block;
    run.kind = KindIn(block);
    run.unimportant = comparison_->IsUnimportant(block);
    run.first = starts_.StartOf(b);
    run.count = block.length;
    // A Common block shows the pane's own file, or the first file when pane is -1 (composite); any
    // other block shows its own side.
    run.file = block.IsCommon() ? std::max(layout_.pane, 0) : block.side();
    run.from = block.PosIn(run.file);
    return run;
}

CRowModel::RUN CRowModel::RunOfSegment(std::size_t index) const
{
    const CAlignedGrid::SEGMENT& segment = grid_->Segments()[index];
    const int side = layout_.pane;
    // A segment that is filler on this side takes its block and offset from the other side, so the
    // run still has a kind to colour. Its from stays 0 because it shows nothing.
    const int shown = segment.IsFiller(side) ? 1 - side : side;
    RUN run;
    run.block = segment.block[shown];
    run.kind = KindIn(*run.block);
    run.unimportant = comparison_->IsUnimportant(*run.block);
    run.first = segment.first;
    run.count = segment.count;
    run.offset = segment.offset[shown];
    run.file = side;
    run.from = segment.IsFiller(side) ? 0 : segment.From(side);
    run.filler = segment.IsFiller(side);
    return run;
}

std::size_t CRowModel::UnitCount() const
{
    return grid_ ? grid_->Segments().size() : List().Blocks().size();
}

std::size_t CRowModel::UnitAt(long long pos) const
{
    // For a position past the content this is expected to give an index at or past UnitCount,
    // which RunAt turns into an empty run with a null block.
    return grid_ ? grid_->SegmentAt(pos) : starts_.BlockAt(pos);
}

CRowModel::RUN CRowModel::RunOfUnit(std::size_t unit) const
{
    return grid_ ? RunOfSegment(unit) : RunOf(unit);
}

CRowModel::RUN CRowModel::RunAt(long long pos) const
{
    const std::size_t unit = UnitAt(pos);
    if (unit >= UnitCount())
        return {};
    return RunOfUnit(unit);
}

std::vector<CRowModel::RUN> CRowModel::Runs(long long first, long long end) const
{
    std::vector<RUN> runs;
    // Each unit's run is clipped to [first, end). For example, a run at 10 of count 5 asked for
    // 12..20 becomes first 12 and count 3, with offset and from advanced by 2. The from of filler
    // stays 0, since filler has no file position.
    for (std::size_t unit = UnitAt(first); unit < UnitCount(); ++unit) {
        RUN run = RunOfUnit(unit);
        // Units come in content order, so the first one starting at or past end ends the walk.
        if (run.first >= end)
            break;
        const long long from = std::max(run.first, first);
        const long long to = std::min(run.first + run.count, end);
        if (from >= to)
            continue;
        run.offset += from - run.first;
        if (!run.filler)
            run.from += from - run.first;
        run.first = from;
        run.count = to - from;
        runs.push_back(run);
    }
    return runs;
}

std::string_view CRowModel::Line(int file, long long line) const
{
    return CBlockPartners::LineOf(Buffer(file), line);
}

const unsigned char* CRowModel::BytesOf(int file, long long pos, long long count) const
{
    const CDiffBuf* buffer = Buffer(file);
    // A block that points past its buffer's end shows nothing of it.
    if (!buffer || pos < 0 || count < 0 || pos + count > buffer->GetCount())
        return nullptr;
    return reinterpret_cast<const unsigned char*>(buffer->data()) + pos;
}

namespace {

// Stretches of common content from a walk of (length, common) parts in
// order; parts of no length part nothing.
class CStretchWalk
{
public:
    // A common part opens a stretch if none is open, and a non-common part of non-zero length
    // closes it. Empty non-common parts therefore never split a stretch. For example, (3, common),
    // (0, not), (2, common), (4, not) give one stretch [0, 5).
    void Add(long long length, bool common)
    {
        if (common && start_ < 0)
            start_ = pos_;
        else if (!common && length > 0 && start_ >= 0) {
            stretches_.emplace_back(start_, pos_);
            start_ = -1;
        }
        pos_ += length;
    }
    std::vector<std::pair<long long, long long>> Done()
    {
        // A stretch still open at the end of the walk closes at the content's end.
        if (start_ >= 0)
            stretches_.emplace_back(start_, pos_);
        start_ = -1;
        return std::move(stretches_);
    }

private:
    long long pos_ = 0;
    long long start_ = -1;
    std::vector<std::pair<long long, long long>> stretches_;
};

} // namespace

std::vector<std::pair<long long, long long>> CRowModel::CommonStretchesOf(const CBlockList& list)
{
    CStretchWalk walk;
    for (const DIFF_BLOCK* block : list.Blocks())
        walk.Add(block->length, block->IsCommon());
    return walk.Done();
}

std::vector<std::pair<long long, long long>> CRowModel::CommonStretches() const
{
    if (!grid_)
        return CommonStretchesOf(List());
    CStretchWalk walk;
    for (const CAlignedGrid::SEGMENT& segment : grid_->Segments())
        walk.Add(segment.count, segment.block[0] && segment.block[0] == segment.block[1]);
    return walk.Done();
}

long long CRowModel::DifferenceEnd(long long pos) const
{
    long long end = pos;
    // Filler counts as part of the difference, and the walk stops at the first real common run. If
    // pos already lies in common content, the result is pos itself.
    for (std::size_t unit = UnitAt(pos); unit < UnitCount(); ++unit) {
        const RUN run = RunOfUnit(unit);
        if (!run.filler && run.block->IsCommon())
            break;
        end = run.first + run.count;
    }
    return end;
}

// A side's stops are places in its own file, which the file's end bounds; the
// composite list's are the starts of its differences, and so are the aligned
// grid's.
long long CRowModel::NextDifference(long long p) const
{
    if (grid_)
        return CDiffNavigation::NextOfStops(grid_->Stops(), p);
    if (layout_.pane < 0)
        return CDiffNavigation::NextInComposite(List(), p, comparison_.get());
    const long long count = ContentLength();
    // The side list's stop is clamped into [0, ContentLength], so navigation never leaves the
    // pane's content.
    return std::clamp(CDiffNavigation::NextInSide(List(), count, p, comparison_.get()), 0LL, count);
}

long long CRowModel::PreviousDifference(long long p) const
{
    if (grid_)
        return CDiffNavigation::PreviousOfStops(grid_->Stops(), ContentLength(), p);
    if (layout_.pane < 0)
        return CDiffNavigation::PreviousInComposite(List(), p, comparison_.get());
    return std::clamp(CDiffNavigation::PreviousInSide(List(), p, comparison_.get()), 0LL,
                      ContentLength());
}

CDiffNavigation::ORDINAL CRowModel::DifferenceOrdinal(long long p) const
{
    if (grid_)
        return CDiffNavigation::OrdinalOfStops(grid_->Stops(), p);
    if (layout_.pane < 0)
        return CDiffNavigation::OrdinalInComposite(List(), p, comparison_.get());
    return CDiffNavigation::OrdinalInSide(List(), ContentLength(), p, comparison_.get());
}

int CRowModel::ByteAt(long long pos) const
{
    const RUN run = RunAt(pos);
    if (!run.block || run.filler)
        return -1;
    const unsigned char* byte = BytesOf(run.file, run.from + (pos - run.first), 1);
    return byte ? *byte : -1;
}

QString CRowModel::RowString(long long row) const
{
    if (row < 0 || row >= RowCount())
        return {};
    if (hex_) {
        QString text;
        // A hex row covers positions row * perRow_ up to the next row's start, so the last row may
        // be short. Byte 10, for example, shows as "0A".
        for (long long pos = row * perRow_; pos < (row + 1) * perRow_; ++pos) {
            // Filler and the end of the content show no byte.
            const int byte = ByteAt(pos);
            if (byte < 0)
                continue;
            if (!text.isEmpty())
                text += QLatin1Char(' ');
            text += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
        }
        return text;
    }
    const RUN run = RunAt(row);
    if (!run.block || run.filler)
        return {};
    return CLineText(Line(run.file, run.from + (row - run.first))).Decoded();
}

bool CRowModel::RowIsIn(long long row, int file) const
{
    const RUN run = RunAt(row);
    return run.block && !run.filler && (run.block->IsCommon() || run.block->side() == file);
}

QString CRowModel::MarkerOf(ContentKind kind)
{
    // Per content kind, in the order of ContentKind.
    static const QString kMarkers[kContentKindCount] = {QStringLiteral("  "), QStringLiteral("+ "),
                                                        QStringLiteral("- "), QStringLiteral("> "),
                                                        QStringLiteral("< ")};
    return kMarkers[static_cast<int>(kind)];
}

QString CRowModel::Text(long long first, long long last, Copy copy) const
{
    QString text;
    // A file that ends in a line break shows an empty row after it; copied,
    // that row would add a line the file does not have.
    if (!hex_ && last >= RowCount() - 1 && last > first && RowString(RowCount() - 1).isEmpty())
        last = RowCount() - 2;
    // The asked range is clamped to existing rows, so out-of-range bounds copy nothing extra.
    for (long long row = std::max(first, 0LL); row <= std::min(last, RowCount() - 1); ++row) {
        if (!hex_ && !TextRowIsCopied(row, copy))
            continue;
        if (!hex_ && copy == Copy::Marked)
            text += MarkerOf(RunAt(row).kind);
        text += RowString(row);
        text += QLatin1Char('\n');
    }
    return text;
}

QString CRowModel::Characters(long long first, int firstColumn, long long last, int endColumn,
                              Copy copy) const
{
    if (hex_)
        return Text(first, last, copy);
    QString text;
    for (long long row = std::max(first, 0LL); row <= std::min(last, RowCount() - 1); ++row) {
        if (!TextRowIsCopied(row, copy))
            continue;
        const CLineText line(RowBytes(row));
        const std::size_t size = line.Bytes().size();
        // The byte places are moved forward to a character's first byte, so a piece never splits a
        // UTF-8 sequence. Piece then decodes the bytes the way the whole line is decoded.
        const std::size_t from = row == first ? line.CharacterEdge(std::max(firstColumn, 0)) : 0;
        const std::size_t to = row == last ? line.CharacterEdge(std::max(endColumn, 0)) : size;
        // A marker goes only before a row copied from its start; a selection beginning mid-row
        // gets none.
        if (copy == Copy::Marked && from == 0)
            text += MarkerOf(RunAt(row).kind);
        if (to > from)
            text += line.Piece(from, to - from).Decoded();
        // Rows between are joined by line breaks, with none after the last row.
        if (row < last)
            text += QLatin1Char('\n');
    }
    return text;
}

// Filler stands for no line of the file, and a copy of one file's lines
// leaves out the rows of the other.
bool CRowModel::TextRowIsCopied(long long row, Copy copy) const
{
    // Filler is never copied, even in a Shown copy.
    if (RunAt(row).filler)
        return false;
    if (copy == Copy::FirstFile)
        return RowIsIn(row, 0);
    if (copy == Copy::SecondFile)
        return RowIsIn(row, 1);
    return true;
}

std::string_view CRowModel::RowBytes(long long row) const
{
    if (hex_ || row < 0 || row >= RowCount())
        return {};
    const RUN run = RunAt(row);
    if (!run.block || run.filler)
        return {};
    return Line(run.file, run.from + (row - run.first));
}

CRowModel::Copy CRowModel::PlainCopy(long long first, long long last) const
{
    // Hex and side panes copy as shown. In composite rows, the loop returns Marked as soon as the
    // rows belong to neither file alone. Common rows are in both files, so an all-common range, or
    // an empty one, yields FirstFile.
    if (hex_ || layout_.pane >= 0)
        return Copy::Shown;
    bool allFirst = true;
    bool allSecond = true;
    for (long long row = std::max(first, 0LL); row <= std::min(last, RowCount() - 1); ++row) {
        allFirst = allFirst && RowIsIn(row, 0);
        allSecond = allSecond && RowIsIn(row, 1);
        if (!allFirst && !allSecond)
            return Copy::Marked;
    }
    return allFirst ? Copy::FirstFile : Copy::SecondFile;
}

std::string CRowModel::Bytes() const
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(std::max(ContentLength(), 0LL)));
    for (const RUN& run : Runs(0, ContentLength())) {
        const unsigned char* content =
            run.filler ? nullptr : BytesOf(run.file, run.from, run.count);
        const auto count = static_cast<std::size_t>(run.count);
        // Kept in step with the rows, as the pane draws nothing there.
        if (!content)
            bytes.append(count, '\0');
        else
            bytes.append(reinterpret_cast<const char*>(content), count);
    }
    return bytes;
}

ContentKind CRowModel::KindIn(const DIFF_BLOCK& block) const
{
    // A short move shows as a plain removal or addition by its side; every other block keeps its
    // usual kind.
    if (block.kind == BlockKind::Moved && shortMoves_.count(block.id))
        return block.side() == 0 ? ContentKind::Old : ContentKind::New;
    return KindOf(block);
}

ContentKind CRowModel::KindOf(const DIFF_BLOCK& block)
{
    switch (block.kind) {
    case BlockKind::Unmatched:
        return block.side() == 0 ? ContentKind::Old : ContentKind::New;
    case BlockKind::Moved:
        return block.side() == 0 ? ContentKind::MovedFrom : ContentKind::MovedTo;
    case BlockKind::Common:
        break;
    }
    // Common blocks fall through to Normal, as does any kind the switch does not name.
    return ContentKind::Normal;
}
