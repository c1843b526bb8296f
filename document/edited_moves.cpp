#include "document/edited_moves.h"

#include <unordered_map>
#include <unordered_set>

namespace {

using Blocks = std::vector<DIFF_BLOCK*>;

// The removed or added lines from index from on, up to the next block that
// is not Unmatched: where that block is, and how many lines lie before it.
struct GAP
{
    std::size_t end = 0;
    long long lines = 0;
};

GAP GapFrom(const Blocks& blocks, std::size_t from)
{
    GAP gap{from, 0};
    while (gap.end < blocks.size() && blocks[gap.end]->kind == BlockKind::Unmatched)
        gap.lines += blocks[gap.end++]->length;
    return gap;
}

// Where each moved half of the second file stands in that file's list.
std::unordered_map<int, std::size_t> MovedPlaces(const Blocks& second)
{
    std::unordered_map<int, std::size_t> places;
    for (std::size_t j = 0; j < second.size(); ++j) {
        if (second[j]->kind == BlockKind::Moved)
            places.emplace(second[j]->id, j);
    }
    return places;
}

void AddMovedPiece(CEditedMoves::MOVE& move, const DIFF_BLOCK* a, const DIFF_BLOCK* b)
{
    CEditedMoves::PIECE piece;
    piece.length[0] = a->length;
    piece.length[1] = b->length;
    piece.moved = true;
    move.pieces.push_back(piece);
    move.blocks.push_back(a);
    move.blocks.push_back(b);
}

} // namespace

int CEditedMoves::MOVE::Length(int side) const
{
    int length = 0;
    for (const PIECE& piece : pieces)
        length += piece.length[side];
    return length;
}

std::vector<CEditedMoves::MOVE> CEditedMoves::Find(const CDiffResult& result)
{
    const Blocks& first = result.first().Blocks();
    const Blocks& second = result.second().Blocks();
    const std::unordered_map<int, std::size_t> places = MovedPlaces(second);
    std::vector<MOVE> moves;
    std::size_t i = 0;
    while (i < first.size()) {
        const auto start =
            first[i]->kind == BlockKind::Moved ? places.find(first[i]->id) : places.end();
        if (start == places.end()) {
            ++i;
            continue;
        }
        std::size_t j = start->second;
        MOVE move;
        move.id = first[i]->id;
        move.pos[0] = first[i]->pos();
        move.pos[1] = second[j]->pos();
        AddMovedPiece(move, first[i], second[j]);
        for (;;) {
            const GAP gap0 = GapFrom(first, i + 1);
            if (gap0.end >= first.size() || gap0.lines > kMostEditLines ||
                first[gap0.end]->kind != BlockKind::Moved)
                break;
            const auto next = places.find(first[gap0.end]->id);
            if (next == places.end() || next->second <= j)
                break;
            // Only added lines between the two halves in the second file.
            const GAP gap1 = GapFrom(second, j + 1);
            if (gap1.end != next->second || gap1.lines > kMostEditLines)
                break;
            PIECE edit;
            edit.length[0] = static_cast<int>(gap0.lines);
            edit.length[1] = static_cast<int>(gap1.lines);
            move.pieces.push_back(edit);
            for (std::size_t k = i + 1; k < gap0.end; ++k)
                move.blocks.push_back(first[k]);
            for (std::size_t k = j + 1; k < gap1.end; ++k)
                move.blocks.push_back(second[k]);
            i = gap0.end;
            j = gap1.end;
            AddMovedPiece(move, first[i], second[j]);
        }
        if (move.pieces.size() > 1)
            moves.push_back(std::move(move));
        ++i;
    }
    return moves;
}

CDiffResult CEditedMoves::Join(const CDiffResult& result, const std::vector<MOVE>& moves)
{
    // Each joined block of a move replaces the first of its blocks in a file,
    // which in composite order stands before the rest of them: no common
    // block lies between them in their file, so all of them sort into one
    // gap, by their positions.
    std::unordered_map<const DIFF_BLOCK*, DIFF_BLOCK> replaced;
    std::unordered_set<const DIFF_BLOCK*> joined;
    for (const MOVE& move : moves) {
        for (const DIFF_BLOCK* block : move.blocks)
            joined.insert(block);
        for (int side = 0; side < 2; ++side) {
            const DIFF_BLOCK* head = move.blocks[static_cast<std::size_t>(side)];
            replaced.emplace(head, DIFF_BLOCK::MakeSided(move.id, BlockKind::Moved,
                                                         move.Length(side), side, move.pos[side]));
        }
    }
    std::vector<DIFF_BLOCK> blocks;
    blocks.reserve(result.all().Blocks().size());
    for (const DIFF_BLOCK* block : result.all().Blocks()) {
        if (const auto head = replaced.find(block); head != replaced.end())
            blocks.push_back(head->second);
        else if (!joined.count(block))
            blocks.push_back(*block);
    }
    return CDiffResult::FromOrderedBlocks(blocks);
}
