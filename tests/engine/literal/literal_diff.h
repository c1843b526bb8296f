#pragma once

#include "engine/bin_buf.h"
#include "engine/diff_block.h"
#include "engine/line_ids.h"
#include "engine/text_buf.h"

#include <functional>
#include <vector>

// A slow, literal model of the comparison: the greedy matcher and the
// post-processing that marks moved content and orders the blocks, each written
// as plain loops over plain vectors, with no index, cache or shortcut.
// It exists only so the fast engine can be checked against it; it shares no
// code with the engine beyond the text buffer's rule for equal lines.
namespace literal {

struct LiteralResult
{
    // The blocks as the matcher appends them, before any post-processing.
    std::vector<DIFF_BLOCK> run;
    // The list of all blocks in composite order, after moved content is marked.
    std::vector<DIFF_BLOCK> all;
    // The per-file lists, ordered by positions in the first and second file.
    std::vector<DIFF_BLOCK> first;
    std::vector<DIFF_BLOCK> second;
};

// Whether element i of the first sequence equals element j of the second.
using ElementsEqual = std::function<bool(int i, int j)>;

// Equality of two files' bytes, and of two texts' lines under the options,
// asked line by line of the text buffer rather than through line ids.
ElementsEqual EqualBytes(const CBinBuf& a, const CBinBuf& b);
ElementsEqual EqualLines(const CTextBuf& a, const CTextBuf& b, const TextOptions& options);

// The matcher alone, over a sequence of count1 and one of count2 elements:
// Common blocks in the order they were accepted, then the Unmatched blocks of
// the first sequence, then those of the second, with ids counting up from 0.
// A minLength below 1 is used as 1, a negative limit as 0.
std::vector<DIFF_BLOCK> LiteralMatch(int count1, int count2, const ElementsEqual& equal,
                                     int minLength, int limit);
std::vector<DIFF_BLOCK> LiteralMatch(const CBinBuf& a, const CBinBuf& b, int minLength, int limit);

// The post-processing of a matcher's output: moved blocks marked, the list
// re-sorted into composite order, and the two per-file lists filled.
LiteralResult LiteralFinish(std::vector<DIFF_BLOCK> run);

// Both steps together.
LiteralResult RunLiteral(int count1, int count2, const ElementsEqual& equal, int minLength,
                         int limit);
LiteralResult RunLiteral(const CBinBuf& a, const CBinBuf& b, int minLength, int limit);
LiteralResult RunLiteral(const CTextBuf& a, const CTextBuf& b, const TextOptions& options,
                         int minLength, int limit);

} // namespace literal
