/*
 * Turns two texts or two byte buffers into a comparison result with the greedy matcher. Text lines
 * are first mapped to integer ids, and bytes are compared as they are. Both then go through one
 * templated search that records each accepted run as a Common block and then appends every range
 * left unmatched as a one-sided block. Run is Search followed by Finish.
 */
#include "engine/diff_algorithm5.h"

#include "engine/greedy_matcher.h"
#include "engine/line_ids.h"
#include "engine/progress_report.h"

#include <algorithm>
#include <cstdint>

namespace {

// Adds one Unmatched block per range still in the list, with side 0 for the first file and 1 for
// the second. An empty list adds nothing.
void AppendUnmatched(const CRangeList& ranges, int side, CDiffResult& result)
{
    for (const RANGE& r : ranges.Ranges())
        result.Append(
            DIFF_BLOCK::MakeSided(result.NextId(), BlockKind::Unmatched, r.length, side, r.start));
}

} // namespace

// A block size below 1 would accept empty runs without end.
CDiffAlgorithm5::CDiffAlgorithm5(int blockSize, int limit)
    : minLength_(std::max(blockSize, 1)), limit_(std::max(limit, 0))
{
}

CDiffResult CDiffAlgorithm5::Run(const CTextBuf& first, const CTextBuf& second,
                                 const TextOptions& options, const std::atomic<bool>& stop,
                                 CProgressSink* sink, const Tuning& tuning) const
{
    // Finish needs every Common and Unmatched block already appended, because it marks moved
    // blocks and sorts across all of them.
    CDiffResult result = Search(first, second, options, stop, sink, tuning);
    result.Finish();
    return result;
}

CDiffResult CDiffAlgorithm5::Run(const CBinBuf& first, const CBinBuf& second,
                                 const std::atomic<bool>& stop, CProgressSink* sink,
                                 const Tuning& tuning) const
{
    CDiffResult result = Search(first, second, stop, sink, tuning);
    result.Finish();
    return result;
}

CDiffResult CDiffAlgorithm5::Search(const CTextBuf& first, const CTextBuf& second,
                                    const TextOptions& options, const std::atomic<bool>& stop,
                                    CProgressSink* sink, const Tuning& tuning,
                                    SearchCounts* counts) const
{
    // Lines become ids once, so the search compares integers however long
    // the lines are.
    const CLineIds ids(first, second, options);
    return SearchElements(ids.First().data(), first.GetCount(), ids.Second().data(),
                          second.GetCount(), stop, sink, tuning, counts);
}

CDiffResult CDiffAlgorithm5::Search(const CBinBuf& first, const CBinBuf& second,
                                    const std::atomic<bool>& stop, CProgressSink* sink,
                                    const Tuning& tuning, SearchCounts* counts) const
{
    // The bytes serve directly as unsigned 8-bit elements, with no id mapping.
    return SearchElements(reinterpret_cast<const std::uint8_t*>(first.data()), first.GetCount(),
                          reinterpret_cast<const std::uint8_t*>(second.data()), second.GetCount(),
                          stop, sink, tuning, counts);
}

template<typename Element>
CDiffResult CDiffAlgorithm5::SearchElements(const Element* first, int count1, const Element* second,
                                            int count2, const std::atomic<bool>& stop,
                                            CProgressSink* sink, const Tuning& tuning,
                                            SearchCounts* counts) const
{
    // Progress is measured against both files' element counts together; for example, 300 and 200
    // elements give a total of 500.
    CProgressReport progress(sink, static_cast<long long>(count1) + count2,
                             tuning.progressIntervalMs);
    CDiffResult result;
    CGreedyMatcher<Element> matcher(first, count1, second, count2, minLength_, limit_, stop,
                                    tuning);
    // Accepted Common blocks land in result while the matcher runs, and the hooks forward the
    // accepted length and the searched share to the progress report.
    matcher.Run(
        result, [&progress](long long acceptedTotal) { progress.Accepted(acceptedTotal); },
        [&progress](double share) { progress.Searched(share); });
    if (counts)
        *counts = matcher.Counts();
    // These are appended only after the matcher has finished cutting, because the ranges it leaves
    // are the unmatched content. The first file's ranges come before the second's.
    AppendUnmatched(matcher.Ranges1(), 0, result);
    AppendUnmatched(matcher.Ranges2(), 1, result);
    progress.Finished();
    return result;
}
