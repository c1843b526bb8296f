/*
 * Keeps the changed spans of line pairs that stand opposite each other, both sides per pair.
 * Refresh empties the cache when the comparison list, its generation or the text options change,
 * so it runs before SpansOf.
 */
#include "views/line_change_cache.h"

#include "document/diff_doc.h"
#include "engine/text_buf.h"
#include "presentation/block_partners.h"

#include <string_view>

namespace {

// Enough answers for many screens of changed lines; past it they are found
// anew, which costs only the lines in view.
constexpr std::size_t kMostKept = 20000;

// One shared empty list, so that a line without a partner still gets a reference to return.
const std::vector<LineChanges::Span>& None()
{
    static const std::vector<LineChanges::Span> none;
    return none;
}

} // namespace

void CLineChangeCache::Refresh(const CDiffDoc& doc)
{
    const CBlockList& all = doc.allList();
    if (result_ == &all && generation_ == all.generation() && options_ == doc.settings.Text())
        return;
    result_ = &all;
    generation_ = all.generation();
    options_ = doc.settings.Text();
    kept_.clear();
}

const std::vector<LineChanges::Span>& CLineChangeCache::SpansOf(const CDiffDoc& doc,
                                                                const CBlockPartners& partners,
                                                                const DIFF_BLOCK& block, int offset)
{
    const std::optional<CBlockPartners::LINE_PAIR> lines =
        partners.OppositeLines(doc, block, offset);
    // A line with no opposite partner has no changed spans.
    if (!lines)
        return None();
    auto found = kept_.find(lines->key);
    if (found == kept_.end()) {
        // At the bound, every answer goes at once, and any reference returned earlier stops being
        // valid.
        if (kept_.size() >= kMostKept)
            kept_.clear();
        found =
            kept_.emplace(lines->key, FindLineChanges(lines->first, lines->second, options_)).first;
    }
    // Each entry holds both lines' spans. Side 0 takes the first.
    return block.side() == 0 ? found->second.first : found->second.second;
}
