/*
 * Records where a comparison pane is reading, as a file side and a fractional line of that file,
 * with the text around it, and puts a pane back there later. Take maps the pane's reading row to a
 * file line through the pane's layout (aligned grid, one file, or composite) and copies the nearby
 * lines. RestoreIn finds that text again through LineIn and Likeness, falling back to the stored
 * line, and maps the line to a row of the pane's layout.
 */
#include "views/reading_place.h"

#include "document/diff_doc.h"
#include "engine/text_buf.h"
#include "presentation/block_partners.h"
#include "presentation/block_starts.h"
#include "views/diff_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Judged by the first buffer, or by the second when there is no first.
bool ShowsText(const CDiffDoc& doc)
{
    const CDiffBuf* buffer = doc.firstBuf() ? doc.firstBuf() : doc.secondBuf();
    return buffer && buffer->type() == CDiffBuf::Text;
}

const CTextBuf* TextOf(const CDiffDoc& doc, int side)
{
    const CDiffBuf* buffer = side == 0 ? doc.firstBuf() : doc.secondBuf();
    return buffer && buffer->type() == CDiffBuf::Text ? static_cast<const CTextBuf*>(buffer)
                                                      : nullptr;
}

// False for a line outside the file, so kept text reaching past either end just fails to match.
bool LineIs(const CTextBuf& file, long long line, const std::string& text)
{
    if (line < 0 || line >= file.GetCount())
        return false;
    int length = 0;
    const char* bytes = file.GetLine(static_cast<int>(line), &length);
    return static_cast<std::size_t>(length) == text.size() &&
           std::memcmp(bytes, text.data(), text.size()) == 0;
}

} // namespace

CReadingPlace CReadingPlace::Take(const CDiffDoc& doc, const CDiffView& view)
{
    CReadingPlace place = TakeLine(doc, view);
    const CTextBuf* file = place.IsValid() ? TextOf(doc, place.side_) : nullptr;
    if (!file)
        return place;
    const long long whole = static_cast<long long>(std::floor(place.line_));
    const long long first = std::max(whole - kContextLines, 0LL);
    const long long last = std::min(whole + kContextLines, file->GetCount() - 1LL);
    place.first_ = static_cast<int>(whole - first);
    for (long long line = first; line <= last; ++line) {
        int length = 0;
        const char* bytes = file->GetLine(static_cast<int>(line), &length);
        place.lines_.emplace_back(bytes, static_cast<std::size_t>(length));
    }
    return place;
}

CReadingPlace CReadingPlace::TakeLine(const CDiffDoc& doc, const CDiffView& view)
{
    CReadingPlace place;
    if (!ShowsText(doc))
        return place;
    const double row = std::max(view.ReadingRow(), 0.0);
    if (const CAlignedGrid* grid = view.Rows().Grid()) {
        // Filler holds no line: the place is the other file's line across.
        const std::size_t s = grid->SegmentAt(static_cast<long long>(std::floor(row)));
        if (s >= grid->Segments().size())
            return place;
        const CAlignedGrid::SEGMENT& segment = grid->Segments()[s];
        place.side_ = segment.IsFiller(view.sideIndex) ? 1 - view.sideIndex : view.sideIndex;
        place.line_ = static_cast<double>(segment.From(place.side_)) +
                      (row - static_cast<double>(segment.first));
        return place;
    }
    if (!view.composite) {
        place.side_ = view.sideIndex;
        place.line_ = row;
        return place;
    }
    const CBlockList& all = doc.allList();
    CBlockStarts starts;
    starts.Refresh(all);
    const long long whole = static_cast<long long>(std::floor(row));
    const std::size_t b = starts.BlockAt(whole);
    if (b >= all.Blocks().size())
        return place;
    const DIFF_BLOCK& block = *all.Blocks()[b];
    // A common block is in both files; its place is taken in the first.
    place.side_ = block.IsCommon() ? 0 : block.side();
    place.line_ = block.PosIn(place.side_) + (row - static_cast<double>(starts.StartOf(b)));
    return place;
}

double CReadingPlace::LineIn(const CTextBuf& file) const
{
    const long long old = static_cast<long long>(std::floor(line_));
    // Every kept line in its place: the kept line counts once for each kept
    // line, every other one once.
    const int everything = 2 * static_cast<int>(lines_.size()) - 1;
    // When the text still stands at the old line, the place is kept as it was; with five kept
    // lines that full score is 5 + 4 = 9.
    if (lines_.empty() || Likeness(file, old) == everything)
        return line_;
    long long best = -1;
    int bestLikeness = 0;
    for (long long line = 0; line < file.GetCount(); ++line) {
        const int likeness = Likeness(file, line);
        // Only a line that matches something can win; among equal scores the one nearest the old
        // line wins, so a repeated passage resolves to its closest copy.
        if (likeness > bestLikeness || (likeness == bestLikeness && likeness > 0 &&
                                        std::llabs(line - old) < std::llabs(best - old))) {
            best = line;
            bestLikeness = likeness;
        }
    }
    if (best < 0)
        return line_;
    return static_cast<double>(best) + (line_ - static_cast<double>(old));
}

int CReadingPlace::Likeness(const CTextBuf& file, long long line) const
{
    const int count = static_cast<int>(lines_.size());
    int likeness = 0;
    for (int i = 0; i < count; ++i) {
        // Kept line i is compared with the file line at the same distance from the candidate; the
        // reading line alone outweighs all its neighbours together.
        if (LineIs(file, line - first_ + i, lines_[static_cast<std::size_t>(i)]))
            likeness += i == first_ ? count : 1;
    }
    return likeness;
}

bool CReadingPlace::RestoreIn(const CDiffDoc& doc, CDiffView& view) const
{
    if (!IsValid() || !ShowsText(doc))
        return false;
    const CDiffBuf* own = side_ == 0 ? doc.firstBuf() : doc.secondBuf();
    if (!own)
        return false;
    const CTextBuf* text = TextOf(doc, side_);
    const double line = text ? LineIn(*text) : line_;
    // A stored line past the end of the shown file, when no kept text was found, is not restored.
    if (line >= static_cast<double>(own->GetCount()))
        return false;
    if (const CAlignedGrid* grid = view.Rows().Grid()) {
        const long long whole = static_cast<long long>(std::floor(line));
        view.SetReadingRow(static_cast<double>(grid->PlaceOf(side_, whole)) +
                           (line - static_cast<double>(whole)));
        return true;
    }
    if (!view.composite) {
        if (view.sideIndex == side_) {
            view.SetReadingRow(line);
        } else {
            CBlockPartners partners;
            partners.Refresh(doc);
            view.SetReadingRow(partners.OtherSideLine(doc, side_, line));
        }
        return true;
    }
    // The composite row of the block that holds the line in its file.
    long long start = 0;
    const long long whole = static_cast<long long>(std::floor(line));
    // Composite rows follow the blocks in order, each taking its length in rows; the line is found
    // in the first block that holds it in its own file, or in a common block.
    for (const DIFF_BLOCK* block : doc.allList().Blocks()) {
        const bool holds = block->IsCommon() || block->side() == side_;
        const long long pos = block->PosIn(side_);
        if (holds && pos <= whole && whole < pos + block->length) {
            view.SetReadingRow(static_cast<double>(start) + (line - static_cast<double>(pos)));
            return true;
        }
        start += block->length;
    }
    return false;
}
