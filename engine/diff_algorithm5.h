#pragma once

#include "engine/bin_buf.h"
#include "engine/diff_result.h"
#include "engine/line_ids.h"
#include "engine/progress_sink.h"
#include "engine/search_counts.h"
#include "engine/tuning.h"

#include <atomic>

// The greedy search for long runs of equal elements (the fifth algorithm the
// program has had, the name its settings and manual know it by): in each pass the longest
// runs between the unmatched ranges of both files are accepted, the ranges are
// cut around them, and the next pass searches what is left. What stays
// unmatched becomes content present in one file only.
class CDiffAlgorithm5
{
public:
    // blockSize: the shortest run of equal elements accepted as common (below
    // 1 is used as 1). limit: how far, in elements, from the starts of two
    // unmatched ranges a run of equal elements is searched (below 0 is 0).
    CDiffAlgorithm5(int blockSize, int limit);

    // Compares two texts line by line, lines equal under options, and returns
    // the finished result. stop may be set at any time, from any thread: the
    // run then ends early and still delivers a complete but coarser result
    // that covers both files. The progress goes to sink, if any, in per mille,
    // ending with 1000. The tuning changes how fast the result is found, never
    // the result.
    CDiffResult Run(const CTextBuf& first, const CTextBuf& second, const TextOptions& options,
                    const std::atomic<bool>& stop, CProgressSink* sink = nullptr,
                    const Tuning& tuning = Tuning{}) const;
    // The same for two files compared byte by byte.
    CDiffResult Run(const CBinBuf& first, const CBinBuf& second, const std::atomic<bool>& stop,
                    CProgressSink* sink = nullptr, const Tuning& tuning = Tuning{}) const;

    // The search alone, without the post-processing: the list of all blocks
    // holds the Common blocks in the order they were accepted, then the
    // unmatched stretches of the first file, then those of the second, and
    // the per-file lists are empty. CDiffResult::Finish completes it. counts,
    // if given, learns which ways the search took.
    CDiffResult Search(const CTextBuf& first, const CTextBuf& second, const TextOptions& options,
                       const std::atomic<bool>& stop, CProgressSink* sink = nullptr,
                       const Tuning& tuning = Tuning{}, SearchCounts* counts = nullptr) const;
    CDiffResult Search(const CBinBuf& first, const CBinBuf& second, const std::atomic<bool>& stop,
                       CProgressSink* sink = nullptr, const Tuning& tuning = Tuning{},
                       SearchCounts* counts = nullptr) const;

private:
    template<typename Element>
    CDiffResult SearchElements(const Element* first, int count1, const Element* second, int count2,
                               const std::atomic<bool>& stop, CProgressSink* sink,
                               const Tuning& tuning, SearchCounts* counts) const;

    int minLength_;
    int limit_;
};
