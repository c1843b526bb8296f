#include "report/html_listing.h"

#include "app/output_buffer.h"
#include "document/diff_doc.h"
#include "presentation/appearance_settings.h"
#include "presentation/hex_format.h"
#include "presentation/line_changes.h"
#include "presentation/line_text.h"
#include "presentation/row_model.h"
#include "report/html_text.h"

#include <algorithm>
#include <array>

namespace {

// The marker column, per content kind in the order of ContentKind: what the
// colours say, for a page printed in black and white.
constexpr std::array<std::string_view, kContentKindCount> kMarkers = {" ", "+", "-", "&gt;",
                                                                      "&lt;"};

std::size_t IndexOf(ContentKind kind)
{
    return static_cast<std::size_t>(kind);
}

std::string KindClass(const DIFF_BLOCK& block)
{
    std::string name = "k";
    name += static_cast<char>('0' + IndexOf(CRowModel::KindOf(block)));
    return name;
}

// The kind's class, and "u" for a block of an unimportant change.
std::string KindClass(const DIFF_BLOCK& block, const CFileComparison* comparison)
{
    std::string name = KindClass(block);
    if (comparison && comparison->IsUnimportant(block))
        name += " u";
    return name;
}

// The composite table's columns: the link to the next difference, both line
// numbers, the marker and the text.
constexpr int kCompositeColumns = 5;
// Identical lines kept in sight on each side of a difference when a run of
// them folds, as the window's folds keep them.
constexpr int kFoldContext = 3;

// Why identical rows were left out when the page's rows ran short.
constexpr std::string_view kGivenToDifferences =
    " left out: the page gives its rows to the differences first.";

} // namespace

CHtmlListing::CHtmlListing(COutputBuffer& out, const CDiffDoc& doc, const CAppearanceSettings& look,
                           std::string anchors, long long mostRows)
    : out_(out), doc_(doc), look_(look), anchors_(std::move(anchors)), mostRows_(mostRows),
      model_(doc.Comparison(), {})
{
    partners_.Refresh(doc_);
}

void CHtmlListing::WriteComposite()
{
    const CBlockList& all = doc_.allList();
    WriteNavigation(std::count_if(all.Blocks().begin(), all.Blocks().end(),
                                  [this](const DIFF_BLOCK* block) { return IsStop(*block); }));
    out_.Append("<table class=\"rows composite\">\n<tbody>\n");
    WriteTable(all);
    CloseFold();
    out_.Append("</tbody>\n</table>\n");
}

void CHtmlListing::WriteSideBySide(std::string_view firstTitle, std::string_view secondTitle)
{
    const CFileComparison* comparison = doc_.Comparison().get();
    const bool pair = comparison && comparison->IsPair();
    const CAlignedGrid grid =
        pair ? CAlignedGrid(*comparison, doc_.settings.ignoreCase) : CAlignedGrid();
    WriteNavigation(static_cast<long long>(grid.Stops().size()));
    const bool hex = pair && comparison->firstBuf()->type() == CDiffBuf::Binary;
    const int sideColumns =
        hex ? 1 + (look_.GetShowIndex() ? 1 : 0) + (look_.GetShowAscii() ? 1 : 0) : 3;
    out_.Append("<table class=\"rows aligned\">\n<thead>\n<tr><th></th>");
    for (const std::string_view title : {firstTitle, secondTitle}) {
        out_.Append("<th class=\"pane-title\" colspan=\"");
        out_.AppendNumber(sideColumns);
        out_.Append("\">");
        out_.Append(title);
        out_.Append("</th>");
    }
    out_.Append("</tr>\n</thead>\n<tbody>\n");
    tableRows_ = 0;
    tableCut_ = false;
    commonLeft_ = std::count_if(grid.Segments().begin(), grid.Segments().end(),
                                [](const CAlignedGrid::SEGMENT& segment) {
                                    return segment.block[0] && segment.block[0]->IsCommon();
                                });
    if (pair) {
        if (hex)
            WriteAlignedHex(grid);
        else
            WriteAlignedText(grid);
    }
    CloseFold();
    out_.Append("</tbody>\n</table>\n");
}

void CHtmlListing::WriteNavigation(long long stops)
{
    stops_ = stops;
    stopsWritten_ = 0;
    if (stops <= 0)
        return;
    out_.Append("<p class=\"nav\"><a href=\"#");
    out_.Append(anchors_);
    out_.Append("d1\">First difference</a></p>\n");
}

// As the window's composite pane stops: at each block that is a difference
// and not part of an unimportant change.
bool CHtmlListing::IsStop(const DIFF_BLOCK& block) const
{
    const CFileComparison* comparison = doc_.Comparison().get();
    return !block.IsCommon() && !(comparison && comparison->IsUnimportant(block));
}

void CHtmlListing::BeginRow(bool stop)
{
    if (!stop) {
        row_ = "<tr><td class=\"g\"></td>";
        return;
    }
    ++stopsWritten_;
    row_ = "<tr id=\"";
    row_ += anchors_;
    row_ += 'd';
    row_ += std::to_string(stopsWritten_);
    row_ += "\"><td class=\"g\">";
    if (stopsWritten_ < stops_) {
        row_ += "<a href=\"#";
        row_ += anchors_;
        row_ += 'd';
        row_ += std::to_string(stopsWritten_ + 1);
        row_ += "\" title=\"next difference\">&#x2193;</a>";
    }
    row_ += "</td>";
}

void CHtmlListing::WriteAlignedText(const CAlignedGrid& grid)
{
    constexpr int kColumns = 7;
    const auto& segments = grid.Segments();
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const CAlignedGrid::SEGMENT& segment = segments[s];
        const bool common = segment.block[0] && segment.block[0]->IsCommon();
        if (common && leaveOutIdentical_) {
            if (!WriteIdenticalRun(*segment.block[0], false, kColumns))
                return;
            continue;
        }
        const auto [head, tail] =
            common ? ShownEdges(*segment.block[0], segment.count, s > 0, s + 1 < segments.size())
                   : std::pair<long long, long long>{segment.count, 0};
        const FOLD fold = common && head + tail >= segment.count
                              ? FoldOf(segment.count, s > 0, s + 1 < segments.size())
                              : FOLD{};
        for (long long offset = 0; offset < segment.count; ++offset) {
            if (offset == head && head + tail < segment.count) {
                WriteLeftOut(kColumns, segment.count - head - tail, false, "cut",
                             kGivenToDifferences);
                offset = segment.count - tail;
                if (offset == segment.count)
                    break;
            }
            if (!RoomForRow(kColumns))
                return;
            FoldAt(fold, offset, kColumns);
            BeginRow(segment.stop && offset == 0);
            WriteAlignedCells(segment, 0, offset);
            WriteAlignedCells(segment, 1, offset);
            row_ += "</tr>\n";
            out_.Append(row_);
        }
        CloseFold();
    }
}

void CHtmlListing::WriteAlignedCells(const CAlignedGrid::SEGMENT& segment, int side,
                                     long long offset)
{
    const DIFF_BLOCK* block = segment.block[side];
    if (!block) {
        row_ += "<td class=\"n\"></td><td class=\"m f\"></td><td class=\"t f\"></td>";
        return;
    }
    const int inBlock = static_cast<int>(segment.offset[side] + offset);
    WriteLineNumbers(*block, inBlock, side);
    WriteMarker(*block, inBlock);
    WriteLineText(*block, side, block->PosIn(side) + inBlock, inBlock);
}

// Hex rows of the grid: each row holds the bytes of so many places of the
// grid, each side's in its own columns, filler blank.
void CHtmlListing::WriteAlignedHex(const CAlignedGrid& grid)
{
    const int perRow = look_.ShownBytesPerRow();
    const int sideColumns = 1 + (look_.GetShowIndex() ? 1 : 0) + (look_.GetShowAscii() ? 1 : 0);
    const int columns = 1 + 2 * sideColumns;
    std::string cells[2][2]; // per side: hex, characters
    long long offsets[2] = {-1, -1};
    bool stop = false;
    int filled = 0;
    const auto endRow = [&] {
        BeginRow(stop);
        for (int side = 0; side < 2; ++side) {
            if (look_.GetShowIndex()) {
                row_ += "<td class=\"n\">";
                if (offsets[side] >= 0)
                    row_ += CHexFormat::FormatOffset(static_cast<unsigned int>(offsets[side]))
                                .toStdString();
                row_ += "</td>";
            }
            row_ += "<td class=\"h\">";
            row_ += cells[side][0];
            row_ += "</td>";
            if (look_.GetShowAscii()) {
                row_ += "<td class=\"a\">";
                row_ += cells[side][1];
                row_ += "</td>";
            }
            cells[side][0].clear();
            cells[side][1].clear();
            offsets[side] = -1;
        }
        row_ += "</tr>\n";
        out_.Append(row_);
        stop = false;
        filled = 0;
    };
    const auto& segments = grid.Segments();
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const CAlignedGrid::SEGMENT& segment = segments[s];
        const bool common = segment.block[0] && segment.block[0]->IsCommon();
        if (common && leaveOutIdentical_) {
            if (filled > 0)
                endRow();
            if (!WriteIdenticalRun(*segment.block[0], true, columns))
                return;
            continue;
        }
        const auto writePlaces = [&](long long from, long long to) {
            for (long long p = from; p < to;) {
                const int n = static_cast<int>(std::min<long long>(to - p, perRow - filled));
                if (filled == 0 && !RoomForRow(columns))
                    return false;
                stop = stop || (segment.stop && p == 0);
                for (int side = 0; side < 2; ++side) {
                    const DIFF_BLOCK* block = segment.block[side];
                    if (!block) {
                        // Blanks as wide as the bytes across would be.
                        for (int column = 0; column < 2; ++column) {
                            std::string& cell = cells[side][column];
                            cell += "<span class=\"f\">";
                            cell.append(static_cast<std::size_t>(n) * (column == 0 ? 3 : 2), ' ');
                            cell += "</span>";
                        }
                        continue;
                    }
                    const long long at = segment.From(side) + p;
                    if (offsets[side] < 0)
                        offsets[side] = at;
                    // A block that points past its buffer's end shows nothing
                    // of it, as in the window.
                    const unsigned char* bytes = model_.BytesOf(side, at, n);
                    if (!bytes)
                        continue;
                    std::swap(hexColumn_, cells[side][0]);
                    std::swap(charColumn_, cells[side][1]);
                    WriteHexPiece(*block, bytes, n, segment.offset[side] + p == 0);
                    std::swap(hexColumn_, cells[side][0]);
                    std::swap(charColumn_, cells[side][1]);
                }
                p += n;
                filled += n;
                if (filled == perRow)
                    endRow();
            }
            return true;
        };
        const long long rows = (segment.count + perRow - 1) / perRow;
        const auto [head, tail] =
            common ? ShownEdges(*segment.block[0], rows, s > 0, s + 1 < segments.size())
                   : std::pair<long long, long long>{rows, 0};
        const long long headEnd = std::min(segment.count, head * perRow);
        const long long tailStart = std::max(headEnd, segment.count - tail * perRow);
        if (!writePlaces(0, headEnd))
            return;
        if (headEnd < tailStart) {
            if (filled > 0)
                endRow();
            WriteLeftOut(columns, tailStart - headEnd, true, "cut", kGivenToDifferences);
        }
        if (!writePlaces(tailStart, segment.count))
            return;
    }
    if (filled > 0)
        endRow();
}

void CHtmlListing::WriteTable(const CBlockList& list)
{
    tableRows_ = 0;
    tableCut_ = false;
    commonLeft_ = std::count_if(list.Blocks().begin(), list.Blocks().end(),
                                [](const DIFF_BLOCK* block) { return block->IsCommon(); });
    if (!doc_.firstBuf() || !doc_.secondBuf())
        return;
    if (doc_.firstBuf()->type() == CDiffBuf::Binary) {
        WriteHexRows(list);
        return;
    }
    const auto& blocks = list.Blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const bool written = leaveOutIdentical_ && blocks[i]->IsCommon()
                                 ? WriteIdenticalRun(*blocks[i], false, kCompositeColumns)
                                 : WriteTextBlock(*blocks[i], i > 0, i + 1 < blocks.size());
        if (!written)
            return;
    }
}

// The row that stands for an identical block left out: how much it holds,
// as the window's folded rows say it; the line numbers or offsets of the
// rows around it say where.
bool CHtmlListing::WriteIdenticalRun(const DIFF_BLOCK& block, bool hex, int columns)
{
    if (block.length <= 0)
        return true;
    if (!RoomForRow(columns))
        return false;
    WriteLeftOut(columns, block.length, hex, "fold", {});
    return true;
}

std::pair<long long, long long> CHtmlListing::ShownEdges(const DIFF_BLOCK& block, long long rows,
                                                         bool afterChange, bool beforeChange)
{
    if (!block.IsCommon() || identicalLeft_ < 0)
        return {rows, 0};
    // Each identical run left in the table gets its share, so that every
    // difference keeps some of its surroundings; what a short run leaves
    // goes to the runs after it.
    const long long share = identicalLeft_ / std::max(commonLeft_, 1LL);
    --commonLeft_;
    if (rows <= share) {
        identicalLeft_ -= rows;
        return {rows, 0};
    }
    // The rows next to a difference say most about it.
    const long long room = share;
    identicalLeft_ -= share;
    if (afterChange && beforeChange)
        return {room / 2, room - room / 2};
    if (beforeChange)
        return {0, room};
    return {room, 0};
}

void CHtmlListing::WriteLeftOut(int columns, long long count, bool hex, std::string_view cssClass,
                                std::string_view why)
{
    out_.Append("<tr><td class=\"");
    out_.Append(cssClass);
    out_.Append("\" colspan=\"");
    out_.AppendNumber(columns);
    out_.Append("\">");
    out_.AppendNumber(count);
    const bool one = count == 1;
    out_.Append(hex ? (one ? " identical byte" : " identical bytes")
                    : (one ? " identical line" : " identical lines"));
    out_.Append(why);
    out_.Append("</td></tr>\n");
}

bool CHtmlListing::RoomForRow(int columns)
{
    if (tableRows_ < mostRows_) {
        ++tableRows_;
        ++rows_;
        return true;
    }
    if (!tableCut_) {
        // The note must not be hidden in a fold.
        CloseFold();
        out_.Append("<tr><td class=\"cut\" colspan=\"");
        out_.AppendNumber(columns);
        out_.Append(
            "\">The listing stops here: the rest is longer than this page shows.</td></tr>\n");
    }
    cut_ = true;
    tableCut_ = true;
    return false;
}

// A Common block shows the lines of the first file; any other block the
// lines of its own file.
bool CHtmlListing::WriteTextBlock(const DIFF_BLOCK& block, bool afterChange, bool beforeChange)
{
    const int side = block.IsCommon() ? 0 : block.side();
    const int columns = kCompositeColumns;
    const auto [head, tail] = ShownEdges(block, block.length, afterChange, beforeChange);
    const FOLD fold = block.IsCommon() && head + tail >= block.length
                          ? FoldOf(block.length, afterChange, beforeChange)
                          : FOLD{};
    for (int offset = 0; offset < block.length; ++offset) {
        if (offset == head && head + tail < block.length) {
            WriteLeftOut(columns, block.length - head - tail, false, "cut", kGivenToDifferences);
            offset = static_cast<int>(block.length - tail);
            if (offset == block.length)
                break;
        }
        if (!RoomForRow(columns))
            return false;
        FoldAt(fold, offset, columns);
        BeginRow(IsStop(block) && offset == 0);
        WriteLineNumbers(block, offset, -1);
        WriteMarker(block, offset);
        WriteLineText(block, side, block.PosIn(side) + offset, offset);
        row_ += "</tr>\n";
        out_.Append(row_);
    }
    CloseFold();
    return true;
}

// The rows of a run of identical lines that fold: all but the context next
// to a difference before and after it; none when that would hide fewer than
// two, which the fold's own row would not save.
CHtmlListing::FOLD CHtmlListing::FoldOf(long long count, bool afterChange, bool beforeChange)
{
    const FOLD fold{afterChange ? kFoldContext : 0, count - (beforeChange ? kFoldContext : 0)};
    return fold.end - fold.first >= 2 ? fold : FOLD{};
}

// A fold is a body of the table of its own: its first row, a box to tick,
// says how many rows it holds and opens it (a style rule, no script); the
// rows after it stay hidden until then.
void CHtmlListing::FoldAt(const FOLD& fold, long long offset, int columns)
{
    if (fold.end <= fold.first)
        return;
    if (offset == fold.end) {
        CloseFold();
        return;
    }
    if (offset != fold.first)
        return;
    ++foldsWritten_;
    const std::string id = anchors_ + 'f' + std::to_string(foldsWritten_);
    const long long count = fold.end - fold.first;
    out_.Append("</tbody>\n<tbody class=\"fold\">\n<tr class=\"fr\"><td class=\"fold\" colspan=\"");
    out_.AppendNumber(columns);
    out_.Append("\"><label><input type=\"checkbox\" id=\"");
    out_.Append(id);
    out_.Append("\" /> ");
    out_.AppendNumber(count);
    out_.Append(count == 1 ? " identical line" : " identical lines");
    out_.Append("</label></td></tr>\n");
    foldOpen_ = true;
}

void CHtmlListing::CloseFold()
{
    if (!foldOpen_)
        return;
    out_.Append("</tbody>\n<tbody>\n");
    foldOpen_ = false;
}

void CHtmlListing::WriteLineNumbers(const DIFF_BLOCK& block, int offset, int pane)
{
    const auto number = [&](bool shown, int side) {
        row_ += "<td class=\"n\">";
        if (shown)
            row_ += std::to_string(static_cast<long long>(block.PosIn(side)) + offset + 1);
        row_ += "</td>";
    };
    if (pane >= 0) {
        number(true, block.IsCommon() ? pane : block.side());
        return;
    }
    number(block.IsCommon() || block.side() == 0, 0);
    number(block.IsCommon() || block.side() == 1, 1);
}

// The first row of a moved block carries its anchor and links to the other
// half: from where content moved away to where it moved in, and back.
void CHtmlListing::WriteMarker(const DIFF_BLOCK& block, int offset)
{
    const ContentKind kind = CRowModel::KindOf(block);
    row_ += "<td class=\"m ";
    row_ += KindClass(block, doc_.Comparison().get());
    row_ += "\">";
    const DIFF_BLOCK* partner =
        block.kind == BlockKind::Moved && offset == 0 ? partners_.PartnerOf(&block) : nullptr;
    if (partner) {
        AppendMovedLink(block, *partner);
        row_ += kMarkers[IndexOf(kind)];
        row_ += "</a>";
    } else {
        row_ += kMarkers[IndexOf(kind)];
    }
    row_ += "</td>";
}

void CHtmlListing::AppendMovedLink(const DIFF_BLOCK& block, const DIFF_BLOCK& partner)
{
    const bool hex = doc_.firstBuf()->type() == CDiffBuf::Binary;
    row_ += "<a class=\"moved\" id=\"";
    row_ += MovedAnchor(block, block.side());
    row_ += "\" href=\"#";
    row_ += MovedAnchor(partner, partner.side());
    row_ += "\" title=\"";
    row_ += block.side() == 0 ? "moved to " : "moved from ";
    if (hex) {
        row_ += "offset ";
        row_ += CHexFormat::FormatOffset(static_cast<unsigned int>(partner.pos()))
                    .trimmed()
                    .chopped(1)
                    .toStdString();
    } else {
        row_ += "line ";
        row_ += std::to_string(static_cast<long long>(partner.pos()) + 1);
    }
    row_ += block.side() == 0 ? " of the new file\">" : " of the old file\">";
}

std::string CHtmlListing::MovedAnchor(const DIFF_BLOCK& block, int side) const
{
    std::string anchor = anchors_;
    anchor += "moved-";
    anchor += std::to_string(block.id);
    anchor += side == 0 ? "-away" : "-in";
    return anchor;
}

void CHtmlListing::WriteLineText(const DIFF_BLOCK& block, int side, int line, int offset)
{
    // Only text files come here; a line past the buffer's end shows empty, as
    // in the window.
    const CLineText text(model_.Line(side, line));
    const int tabSize = look_.GetTabSize();
    row_ += "<td class=\"t ";
    row_ += KindClass(block, doc_.Comparison().get());
    row_ += "\">";
    CHtmlText::BeginIsolated(row_);
    const std::vector<LineChanges::Span> spans = ChangesOf(block, offset);
    std::size_t written = 0;
    for (const LineChanges::Span& span : spans) {
        const std::size_t start = std::max(text.CharacterEdge(span.start), written);
        const std::size_t end = std::max(text.CharacterEdge(span.start + span.length), start);
        CHtmlText::AppendLine(row_, text.Piece(written, start - written), tabSize);
        if (end > start) {
            row_ += "<span class=\"c\">";
            CHtmlText::AppendLine(row_, text.Piece(start, end - start), tabSize);
            row_ += "</span>";
        }
        written = end;
    }
    CHtmlText::AppendLine(row_, text.Piece(written, text.Bytes().size() - written), tabSize);
    CHtmlText::EndIsolated(row_);
    row_ += "</td>";
}

// Paired as the window pairs them, by CBlockPartners; an unimportant change
// is not marked inside, as in the window.
std::vector<LineChanges::Span> CHtmlListing::ChangesOf(const DIFF_BLOCK& block, int offset) const
{
    if (doc_.Comparison() && doc_.Comparison()->IsUnimportant(block))
        return {};
    const std::optional<CBlockPartners::LINE_PAIR> lines =
        partners_.OppositeLines(doc_, block, offset);
    if (!lines)
        return {};
    LineChanges changes = FindLineChanges(lines->first, lines->second, doc_.settings.Text());
    return block.side() == 0 ? std::move(changes.first) : std::move(changes.second);
}

// Hex rows as the window lays them out: the content of the list's blocks one
// after the other, a row of bytes at a time, so that a row can hold the end
// of one block and the start of the next, each in its own colours.
void CHtmlListing::WriteHexRows(const CBlockList& list)
{
    const int perRow = look_.ShownBytesPerRow();
    const int columns = 2 + (look_.GetShowIndex() ? 1 : 0) + (look_.GetShowAscii() ? 1 : 0);
    int filled = 0;
    const auto& blocks = list.Blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const DIFF_BLOCK* block = blocks[i];
        if (leaveOutIdentical_ && block->IsCommon()) {
            // The next block starts a row of its own, at its own offset.
            if (filled > 0)
                EndHexRow();
            filled = 0;
            if (!WriteIdenticalRun(*block, true, columns))
                return;
            continue;
        }
        const int side = block->IsCommon() ? 0 : block->side();
        const long long start = block->PosIn(side);
        const long long end = start + block->length;
        const auto writeBytes = [&](long long from, long long to) {
            for (long long p = from; p < to;) {
                const int n = static_cast<int>(std::min<long long>(to - p, perRow - filled));
                if (filled == 0) {
                    if (!RoomForRow(columns))
                        return false;
                    BeginHexRow(p);
                }
                // A block that points past its buffer's end shows nothing of
                // it, as in the window.
                if (const unsigned char* bytes = model_.BytesOf(side, p, n))
                    WriteHexPiece(*block, bytes, n, p == start);
                p += n;
                filled += n;
                if (filled == perRow) {
                    EndHexRow();
                    filled = 0;
                }
            }
            return true;
        };
        const long long rows = (block->length + perRow - 1) / perRow;
        const auto [head, tail] = ShownEdges(*block, rows, i > 0, i + 1 < blocks.size());
        const long long headEnd = std::min(end, start + head * perRow);
        const long long tailStart = std::max(headEnd, end - tail * perRow);
        if (!writeBytes(start, headEnd))
            return;
        if (headEnd < tailStart) {
            if (filled > 0)
                EndHexRow();
            filled = 0;
            WriteLeftOut(columns, tailStart - headEnd, true, "cut", kGivenToDifferences);
        }
        if (!writeBytes(tailStart, end))
            return;
    }
    if (filled > 0)
        EndHexRow();
}

void CHtmlListing::BeginHexRow(long long offset)
{
    hexOffset_.clear();
    if (look_.GetShowIndex()) {
        hexOffset_ += "<td class=\"n\">";
        hexOffset_ += CHexFormat::FormatOffset(static_cast<unsigned int>(offset)).toStdString();
        hexOffset_ += "</td>";
    }
    hexColumn_.clear();
    charColumn_.clear();
    hexStop_ = false;
}

void CHtmlListing::EndHexRow()
{
    // The row is begun at its end, when it is known whether a difference
    // starts in it.
    BeginRow(hexStop_);
    row_ += hexOffset_;
    row_ += "<td class=\"h\">";
    row_ += hexColumn_;
    row_ += "</td>";
    if (look_.GetShowAscii()) {
        row_ += "<td class=\"a\">";
        row_ += charColumn_;
        row_ += "</td>";
    }
    row_ += "</tr>\n";
    out_.Append(row_);
}

void CHtmlListing::WriteHexPiece(const DIFF_BLOCK& block, const unsigned char* bytes, int count,
                                 bool blockStart)
{
    const DIFF_BLOCK* partner =
        block.kind == BlockKind::Moved && blockStart ? partners_.PartnerOf(&block) : nullptr;
    hexStop_ = hexStop_ || (blockStart && !block.IsCommon());
    std::string open = "<span class=\"";
    open += KindClass(block);
    open += "\">";
    if (partner) {
        // The link goes round the hex digits, so the anchor stands where the
        // block starts.
        std::swap(row_, hexColumn_);
        AppendMovedLink(block, *partner);
        std::swap(row_, hexColumn_);
    }
    hexColumn_ += open;
    hexColumn_ += CHexFormat::FormatHexBytes(bytes, count).toStdString();
    hexColumn_ += "</span>";
    if (partner)
        hexColumn_ += "</a>";
    charColumn_ += open;
    CHtmlText::AppendEscaped(charColumn_,
                             CHexFormat::FormatAsciiBytes(bytes, count).toUtf8().toStdString());
    charColumn_ += "</span>";
}
