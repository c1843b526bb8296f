#include "document/file_comparison.h"

#include "engine/text_buf.h"

#include <algorithm>
#include <cstring>

namespace {

int WidestLine(const CDiffBuf* buf, int tabSize)
{
    if (!buf || buf->type() == CDiffBuf::Binary)
        return 1;
    return static_cast<const CTextBuf*>(buf)->GetMaxWidth(tabSize);
}

bool SameBytes(const CDiffBuf& first, const CDiffBuf& second)
{
    if (first.size() != second.size())
        return false;
    const auto size = static_cast<std::size_t>(first.size());
    return size == 0 || std::memcmp(first.data(), second.data(), size) == 0;
}

} // namespace

CFileComparison::CFileComparison(Buffer first, Buffer second, CDiffResult result, bool preliminary,
                                 INPUT_NOTES notes)
    : first_(std::move(first)), second_(std::move(second)), result_(std::move(result)),
      preliminary_(preliminary), notes_(std::move(notes)), verdict_(Judge())
{
}

Verdict CFileComparison::Judge() const
{
    if (!first_ || !second_)
        return Verdict::Different;
    if (SameBytes(*first_, *second_))
        return Verdict::Identical;
    return HasDifference(allList()) ? Verdict::Different : Verdict::NoRelevantDifferences;
}

bool CFileComparison::HasDifference(const CBlockList& all)
{
    const std::vector<DIFF_BLOCK*>& blocks = all.Blocks();
    return std::any_of(blocks.begin(), blocks.end(), [](const DIFF_BLOCK* block) {
        return !block->IsCommon() && block->length > 0;
    });
}

int CFileComparison::GetMaxLineWidth(int tabSize) const
{
    return std::max(WidestLine(first_.get(), tabSize), WidestLine(second_.get(), tabSize));
}
