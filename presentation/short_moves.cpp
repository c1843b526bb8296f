#include "presentation/short_moves.h"

#include "document/file_comparison.h"
#include "engine/text_buf.h"

namespace {

bool IsLetterOrDigit(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Counts up to the bound only: a long block is known to be long early.
int LettersOrDigits(const CTextBuf& text, int first, int count)
{
    int found = 0;
    for (int line = first; line < first + count && line < text.GetCount(); ++line) {
        int length = 0;
        const char* bytes = text.GetLine(line, &length);
        for (int i = 0; i < length; ++i) {
            found += IsLetterOrDigit(static_cast<unsigned char>(bytes[i]));
            if (found >= CShortMoves::kFewestLettersOrDigits)
                return found;
        }
    }
    return found;
}

} // namespace

// The half in the first file is counted: the two halves hold the same lines.
std::unordered_set<int> CShortMoves::Find(const CFileComparison& comparison)
{
    std::unordered_set<int> ids;
    const CDiffBuf* first = comparison.firstBuf();
    if (!first || first->type() != CDiffBuf::Text)
        return ids;
    const auto& text = static_cast<const CTextBuf&>(*first);
    for (const DIFF_BLOCK* block : comparison.firstList().Blocks()) {
        if (block->kind == BlockKind::Moved &&
            LettersOrDigits(text, block->pos(), block->length) < kFewestLettersOrDigits)
            ids.insert(block->id);
    }
    return ids;
}
