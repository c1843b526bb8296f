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
                                 INPUT_NOTES notes, bool joinEditedMoves,
                                 std::shared_ptr<const CLineFilter> filter)
    : first_(std::move(first)), second_(std::move(second)),
      engine_(std::make_shared<const CDiffResult>(std::move(result))),
      joined_(joinEditedMoves ? Joined() : nullptr), preliminary_(preliminary),
      notes_(std::move(notes)), filter_(std::move(filter)), quiet_(FindUnimportant()),
      verdict_(Judge()), only_(JudgeOnly())
{
}

// Joining moves regroups the blocks, and so the changes between them; what
// the files hold, and so the verdict, stays.
CFileComparison::CFileComparison(const CFileComparison& from, bool joinEditedMoves)
    : first_(from.first_), second_(from.second_), engine_(from.engine_),
      joined_(joinEditedMoves ? Joined() : nullptr), preliminary_(from.preliminary_),
      notes_(from.notes_), filter_(from.filter_), quiet_(FindUnimportant()),
      verdict_(from.verdict_), only_(from.only_)
{
}

// A change is a run of removed and added blocks between two blocks that are
// common or moved, in composite order.
CFileComparison::QUIET CFileComparison::FindUnimportant() const
{
    QUIET quiet;
    if (!filter_ || filter_->IsEmpty() || !first_ || !second_ || first_->type() != CDiffBuf::Text)
        return quiet;
    const CTextBuf* files[2] = {static_cast<const CTextBuf*>(first_.get()),
                                static_cast<const CTextBuf*>(second_.get())};
    const auto taken = [&](const DIFF_BLOCK& block) {
        for (int line = block.pos(); line < block.pos() + block.length; ++line) {
            int length = 0;
            const char* text = files[block.side()]->GetLine(line, &length);
            if (!filter_->Takes(std::string_view(text, static_cast<std::size_t>(length))))
                return false;
        }
        return true;
    };
    const std::vector<DIFF_BLOCK*>& blocks = allList().Blocks();
    for (std::size_t start = 0; start < blocks.size();) {
        std::size_t end = start;
        while (end < blocks.size() && blocks[end]->kind == BlockKind::Unmatched)
            ++end;
        if (end == start) {
            ++start;
            continue;
        }
        if (std::all_of(blocks.begin() + static_cast<std::ptrdiff_t>(start),
                        blocks.begin() + static_cast<std::ptrdiff_t>(end),
                        [&](const DIFF_BLOCK* block) { return taken(*block); })) {
            quiet.unimportant.insert(blocks.begin() + static_cast<std::ptrdiff_t>(start),
                                     blocks.begin() + static_cast<std::ptrdiff_t>(end));
            if (start > 0 && blocks[start - 1]->IsCommon() &&
                (end == blocks.size() || blocks[end]->IsCommon()))
                quiet.quietAfter.insert(blocks[start - 1]);
        }
        start = end;
    }
    return quiet;
}

// Moves are runs of lines: the blocks of binary files are runs of bytes,
// whose edits say nothing a reader can follow.
std::shared_ptr<const CFileComparison::JOINED> CFileComparison::Joined() const
{
    auto joined = std::make_shared<JOINED>();
    if (first_ && second_ && first_->type() == CDiffBuf::Text)
        joined->moves = CEditedMoves::Find(*engine_);
    if (!joined->moves.empty())
        joined->result = CEditedMoves::Join(*engine_, joined->moves);
    for (std::size_t i = 0; i < joined->moves.size(); ++i)
        joined->byId.emplace(joined->moves[i].id, i);
    return joined;
}

const std::vector<CEditedMoves::MOVE>& CFileComparison::EditedMoves() const
{
    static const std::vector<CEditedMoves::MOVE> none;
    return joined_ ? joined_->moves : none;
}

const CEditedMoves::MOVE* CFileComparison::EditedMove(int id) const
{
    if (!joined_)
        return nullptr;
    const auto found = joined_->byId.find(id);
    return found == joined_->byId.end() ? nullptr : &joined_->moves[found->second];
}

std::shared_ptr<const CFileComparison> CFileComparison::WithEditedMovesJoined(bool join) const
{
    return std::shared_ptr<const CFileComparison>(new CFileComparison(*this, join));
}

Verdict CFileComparison::Judge() const
{
    if (!first_ || !second_)
        return Verdict::Different;
    if (SameBytes(*first_, *second_))
        return Verdict::Identical;
    return HasDifference(allList()) ? Verdict::Different : Verdict::NoRelevantDifferences;
}

// Text lines are read decoded and without the CR bytes around them, so two
// texts whose lines are the same bytes, line for line, yet are other bytes,
// differ in how they are written: their encoding, their byte-order mark or
// how their lines end. Anything else is what the options ignore, or stray CR
// bytes around a line, which make no other kind of line end.
OnlyDifference CFileComparison::JudgeOnly() const
{
    if (verdict_ != Verdict::NoRelevantDifferences || first_->type() != CDiffBuf::Text ||
        second_->type() != CDiffBuf::Text)
        return OnlyDifference::None;
    const auto& first = static_cast<const CTextBuf&>(*first_);
    const auto& second = static_cast<const CTextBuf&>(*second_);
    if (first.GetCount() != second.GetCount())
        return OnlyDifference::None;
    for (int line = 0; line < first.GetCount(); ++line) {
        int a = 0;
        int b = 0;
        const char* p = first.GetLine(line, &a);
        const char* q = second.GetLine(line, &b);
        if (a != b || std::memcmp(p, q, static_cast<std::size_t>(a)) != 0)
            return OnlyDifference::None;
    }
    if (first.Form().encoding != second.Form().encoding)
        return OnlyDifference::Encoding;
    if (first.Form().bom != second.Form().bom)
        return OnlyDifference::Bom;
    if (first.GetLineEnds() != second.GetLineEnds())
        return OnlyDifference::LineEnds;
    return OnlyDifference::None;
}

bool CFileComparison::HasDifference(const CBlockList& all) const
{
    const std::vector<DIFF_BLOCK*>& blocks = all.Blocks();
    return std::any_of(blocks.begin(), blocks.end(), [this](const DIFF_BLOCK* block) {
        return !block->IsCommon() && block->length > 0 && !IsUnimportant(*block);
    });
}

int CFileComparison::GetMaxLineWidth(int tabSize) const
{
    return std::max(WidestLine(first_.get(), tabSize), WidestLine(second_.get(), tabSize));
}
