#pragma once

// The five ways the comparisons show content: identical, added (only in the
// second input), removed (only in the first), and moved content at its new
// and at its old place. Every presenter (panes, overview, reports) and the
// stored colours use this one order, so a kind indexes their tables.
enum class ContentKind
{
    Normal,
    New,
    Old,
    MovedTo,
    MovedFrom,
};

constexpr int kContentKindCount = 5;
