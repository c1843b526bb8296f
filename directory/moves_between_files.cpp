/*
 * Finds runs of lines that moved from one file to another. Collect gathers stretches of lines: the
 * unmatched blocks of changed pairs, and the whole text of files found in only one tree. Find
 * sorts them by path and joins each side into one text, with a separator line after every stretch.
 * It runs the diff engine on the two joined texts and maps each common block back to its
 * stretches. It keeps only the blocks that join different origins, stay inside both stretches and
 * hold enough text, and returns them with 1-based line numbers.
 */
#include "directory/moves_between_files.h"

#include "directory/dir_node_list.h"
#include "directory/text_probe.h"
#include "document/file_comparer.h"
#include "engine/diff_algorithm5.h"
#include "engine/text_buf.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <tuple>

namespace {

// Only regular files that were read without error take part; folders, special files and unreadable
// files are skipped.
bool IsComparedFile(const CDirNode& node)
{
    return node.isFile && !node.error && node.kind == DirFileKind::Regular;
}

// Gives null for a buffer that is not text, so binary comparisons add no stretches.
const CTextBuf* TextOf(const CDiffBuf* buf)
{
    return buf && buf->type() == CDiffBuf::Text ? static_cast<const CTextBuf*>(buf) : nullptr;
}

// A text that ends in a line feed has an empty last line after it, which is
// no line of the file: a stretch that reaches it stops before it.
int LinesBeforeTheEnd(const CTextBuf& text, int line, int count)
{
    const int last = text.GetCount() - 1;
    int length = 0;
    if (count > 0 && line + count - 1 == last && last > 0) {
        text.GetLine(last, &length);
        if (length == 0)
            return count - 1;
    }
    return count;
}

bool IsAlphanumeric(unsigned char c)
{
    // Every byte of a multi-byte UTF-8 character counts: letters of other
    // scripts are text as much as ASCII ones.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           c >= 0x80;
}

} // namespace

// The stretches of both sides, and the comparisons whose buffers they point
// into, kept while the joined texts are made.
struct CMovesBetweenFiles::SIDES
{
    // The stretches point into the buffers of these comparisons, so the comparisons must live
    // until Joined has copied the lines.
    std::vector<std::shared_ptr<const CFileComparison>> kept;
    std::vector<STRETCH> removed;
    std::vector<STRETCH> added;
};

CMovesBetweenFiles::CMovesBetweenFiles(const CDirNodeList& first, const CDirNodeList& second,
                                       ComparisonSettings settings)
    : first_(first), second_(second), settings_(std::move(settings))
{
}

void CMovesBetweenFiles::Collect(SIDES& sides, const std::stop_token& stop) const
{
    // The comparer and the engine watch an atomic flag rather than a stop token; this callback
    // sets the flag when a stop is asked for.
    std::atomic<bool> stopped{false};
    const std::stop_callback onStop(stop, [&stopped] { stopped = true; });
    const CFileComparer comparer(settings_);
    // Each changed pair gives one origin to both its removed and its added stretches, and each
    // file found in one tree only gets an origin of its own.
    int origin = 0;
    for (const auto& owned : first_.Nodes()) {
        if (stop.stop_requested())
            return;
        const CDirNode& node = *owned;
        if (!IsComparedFile(node))
            continue;
        // A pair counts as changed when it is Modified, or Renamed with a similarity under 100.
        const bool changedPair =
            node.counterpart && IsComparedFile(*node.counterpart) &&
            (node.status == DirNodeStatus::Modified ||
             (node.status == DirNodeStatus::Renamed && node.similarity < 100));
        if (changedPair && CTextProbe::MayBeText(first_.FullPath(node)) &&
            CTextProbe::MayBeText(second_.FullPath(*node.counterpart))) {
            const FILE_OUTCOME outcome = comparer.Compare(
                first_.FullPath(node), second_.FullPath(*node.counterpart), stopped, nullptr);
            const CFileComparison* comparison = outcome.comparison.get();
            const CTextBuf* before = comparison ? TextOf(comparison->firstBuf()) : nullptr;
            const CTextBuf* after = comparison ? TextOf(comparison->secondBuf()) : nullptr;
            // When either side is not text, the pair adds nothing and takes no origin.
            if (!before || !after)
                continue;
            for (const DIFF_BLOCK* block : comparison->EngineResult().all().Blocks()) {
                // An unmatched block on side 0 holds lines only the first file has (removed); one
                // on side 1 holds lines only the second file has (added).
                if (block->kind != BlockKind::Unmatched)
                    continue;
                const CTextBuf& text = block->side() == 0 ? *before : *after;
                const int count = LinesBeforeTheEnd(text, block->pos(), block->length);
                if (count == 0)
                    continue;
                if (block->side() == 0)
                    sides.removed.push_back({&node.name, origin, block->pos(), count, before});
                else
                    sides.added.push_back(
                        {&node.counterpart->name, origin, block->pos(), count, after});
            }
            sides.kept.push_back(outcome.comparison);
            ++origin;
        } else if (node.status == DirNodeStatus::Old && CTextProbe::MayBeText(first_.FullPath(node))) {
            const FILE_OUTCOME outcome = comparer.ShowAlone(first_.FullPath(node));
            const CTextBuf* text = outcome.comparison ? TextOf(outcome.comparison->firstBuf())
                                                      : nullptr;
            const int count = text ? LinesBeforeTheEnd(*text, 0, text->GetCount()) : 0;
            if (count > 0) {
                sides.removed.push_back({&node.name, origin++, 0, count, text});
                sides.kept.push_back(outcome.comparison);
            }
        }
    }
    // The second tree's New files give the added stretches that have no counterpart.
    for (const auto& owned : second_.Nodes()) {
        if (stop.stop_requested())
            return;
        const CDirNode& node = *owned;
        if (!IsComparedFile(node) || node.status != DirNodeStatus::New ||
            !CTextProbe::MayBeText(second_.FullPath(node)))
            continue;
        const FILE_OUTCOME outcome = comparer.ShowAlone(second_.FullPath(node));
        const CTextBuf* text =
            outcome.comparison ? TextOf(outcome.comparison->firstBuf()) : nullptr;
        const int count = text ? LinesBeforeTheEnd(*text, 0, text->GetCount()) : 0;
        if (count > 0) {
            sides.added.push_back({&node.name, origin++, 0, count, text});
            sides.kept.push_back(outcome.comparison);
        }
    }
}

// The stretches' lines one after the other, each stretch followed by a line
// that nothing else holds, so that no common run crosses from one stretch
// into the next. startOf[i] is where stretch i begins.
std::vector<char> CMovesBetweenFiles::Joined(const std::vector<STRETCH>& stretches, char side,
                                             std::vector<int>& startOf)
{
    std::vector<char> text;
    int line = 0;
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        const STRETCH& stretch = stretches[i];
        startOf.push_back(line);
        for (int n = stretch.line; n < stretch.line + stretch.count; ++n) {
            int length = 0;
            const char* start = stretch.text->GetLine(n, &length);
            text.insert(text.end(), start, start + length);
            text.push_back('\n');
        }
        // The side letter differs between the two texts, so a separator line on one side never
        // equals a separator line on the other.
        const std::string separator = std::string("\x01\x02") + side + std::to_string(i) + '\n';
        text.insert(text.end(), separator.begin(), separator.end());
        line += stretch.count + 1;
    }
    return text;
}

bool CMovesBetweenFiles::HasEnoughText(const CTextBuf& text, int line, int count)
{
    int found = 0;
    // Stops counting once kFewestAlphanumerics characters have been found.
    for (int n = line; n < line + count && found < kFewestAlphanumerics; ++n) {
        int length = 0;
        const char* start = text.GetLine(n, &length);
        found += static_cast<int>(std::count_if(start, start + length, [](char c) {
            return IsAlphanumeric(static_cast<unsigned char>(c));
        }));
    }
    return found >= kFewestAlphanumerics;
}

std::vector<CMovesBetweenFiles::MOVE> CMovesBetweenFiles::Find(const std::stop_token& stop) const
{
    SIDES sides;
    Collect(sides, stop);
    std::vector<MOVE> moves;
    // A move needs both a removed stretch and an added stretch.
    if (sides.removed.empty() || sides.added.empty() || stop.stop_requested())
        return moves;
    // In the order of the paths, whatever order the trees were listed in.
    const auto byPlace = [](const STRETCH& a, const STRETCH& b) {
        return std::tie(*a.path, a.line) < std::tie(*b.path, b.line);
    };
    std::sort(sides.removed.begin(), sides.removed.end(), byPlace);
    std::sort(sides.added.begin(), sides.added.end(), byPlace);

    std::vector<int> removedStart;
    std::vector<int> addedStart;
    CTextBuf removed("removed");
    CTextBuf added("added");
    if (!removed.SetData(Joined(sides.removed, 'r', removedStart)) ||
        !added.SetData(Joined(sides.added, 'a', addedStart)))
        return moves;

    std::atomic<bool> stopped{false};
    const std::stop_callback onStop(stop, [&stopped] { stopped = true; });
    // The block size asked for is raised to at least kFewestLines, so shorter common runs are not
    // reported.
    const CDiffAlgorithm5 engine(std::max(settings_.txtBlockSize, kFewestLines),
                                 ComparisonSettings::kNoLimit);
    const CDiffResult result = engine.Run(removed, added, settings_.Text(), stopped);
    const auto stretchAt = [](const std::vector<int>& starts, int line) {
        return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), line) -
                                        starts.begin() - 1);
    };
    for (const DIFF_BLOCK* block : result.all().Blocks()) {
        if (!block->IsCommon())
            continue;
        const std::size_t fromIndex = stretchAt(removedStart, block->posA());
        const std::size_t toIndex = stretchAt(addedStart, block->posB());
        const STRETCH& from = sides.removed[fromIndex];
        const STRETCH& to = sides.added[toIndex];
        const int fromOffset = block->posA() - removedStart[fromIndex];
        const int toOffset = block->posB() - addedStart[toIndex];
        // What left a pair and came back to it is the pair's own business.
        if (from.origin == to.origin || fromOffset + block->length > from.count ||
            toOffset + block->length > to.count)
            continue;
        if (!HasEnoughText(*from.text, from.line + fromOffset, block->length))
            continue;
        // Line numbers are 1-based: the stretch's first line, plus the offset into it, plus one.
        moves.push_back({*from.path, from.line + fromOffset + 1, *to.path,
                         to.line + toOffset + 1, block->length});
    }
    // Sorting the moves by place makes the result independent of the order the engine listed its
    // blocks in.
    std::sort(moves.begin(), moves.end(), [](const MOVE& a, const MOVE& b) {
        return std::tie(a.fromPath, a.fromLine, a.toPath, a.toLine) <
               std::tie(b.fromPath, b.fromLine, b.toPath, b.toLine);
    });
    return moves;
}
