/*
 * Scales block lengths to whole pixels, advancing y and carrying each leftover fraction into the
 * next call.
 */
#include "views/strip_scale.h"

#include "engine/diff_block.h"

int CStripScale::Next(const DIFF_BLOCK& block)
{
    return Next(block.length, !block.IsCommon());
}

int CStripScale::Next(long long length, bool difference)
{
    const double h = static_cast<double>(length) * scale_ + carry_;
    int t = static_cast<int>(h);
    if (t <= 0 && difference)
        t = 1;
    // A difference forced up to one pixel leaves a negative carry, which later blocks give back.
    carry_ = h - t;
    top_ = y_;
    if (t <= 0)
        return 0;
    y_ += t;
    return t;
}
