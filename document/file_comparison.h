#pragma once

#include "document/edited_moves.h"
#include "document/line_filter.h"
#include "engine/block_list.h"
#include "engine/diff_buf.h"
#include "engine/diff_result.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// What a comparison of two files found, all in all. A difference is content
// of at least one element that is removed, added or moved; whatever else the
// blocks say is the same content.
enum class Verdict
{
    Identical,             // the same bytes
    NoRelevantDifferences, // other bytes, but no difference under the options
    Different,
};

// What alone tells two files apart that compare with no relevant
// differences, when it is not something the options ignore: the encoding
// their text is written in, its byte-order mark, or the bytes that end their
// lines. Where more than one differs, the first of these.
enum class OnlyDifference
{
    None,
    Encoding,
    Bom,
    LineEnds,
};

// One comparison as a value that never changes once made: the buffers it
// read, the blocks it found, its verdict and whether it was stopped before it
// was complete. Whoever holds it may read it on any thread; a new comparison
// is a new value, so a view drawing this one is never left with half of the
// next. A file shown alone is a comparison without a second buffer.
class CFileComparison
{
public:
    using Buffer = std::shared_ptr<const CDiffBuf>;

    // What the comparison read, beside the bytes: the paths of the files
    // that were empty where an empty file is worth telling about, and which
    // inputs were streams (pipes, devices, standard input), whose bytes a
    // reload shows again since reading them again would give nothing.
    struct INPUT_NOTES
    {
        std::vector<std::string> emptyInputs;
        bool firstStreamed = false;
        bool secondStreamed = false;
    };

    // second is null for a file shown alone. With joinEditedMoves, the
    // lists show each edited move of a text comparison as one moved block
    // (CEditedMoves); the engine's blocks stay readable as EngineResult.
    // The filter, if given, makes the changes of two text files that
    // consist of its lines unimportant.
    CFileComparison(Buffer first, Buffer second, CDiffResult result, bool preliminary,
                    INPUT_NOTES notes, bool joinEditedMoves = false,
                    std::shared_ptr<const CLineFilter> filter = nullptr);
    CFileComparison(const CFileComparison&) = delete;
    CFileComparison& operator=(const CFileComparison&) = delete;

    bool IsPair() const { return second_ != nullptr; }
    const CDiffBuf* firstBuf() const { return first_.get(); }
    const CDiffBuf* secondBuf() const { return second_.get(); }
    // The buffers themselves, for a comparison made again from them.
    const Buffer& SharedFirst() const { return first_; }
    const Buffer& SharedSecond() const { return second_; }

    // The lists shown: the engine's, or with the edited moves joined.
    const CBlockList& firstList() const { return Shown().first(); }
    const CBlockList& secondList() const { return Shown().second(); }
    const CBlockList& allList() const { return Shown().all(); }
    // The blocks as the engine found them.
    const CDiffResult& EngineResult() const { return *engine_; }

    // Whether it was asked to join edited moves, and the moves it joined
    // (none when not asked).
    bool JoinsEditedMoves() const { return joined_ != nullptr; }
    const std::vector<CEditedMoves::MOVE>& EditedMoves() const;
    // The edited move whose joined blocks carry id, or none.
    const CEditedMoves::MOVE* EditedMove(int id) const;
    // The same comparison with its edited moves joined or not: the buffers
    // and the engine's blocks are shared, nothing is compared again.
    std::shared_ptr<const CFileComparison> WithEditedMovesJoined(bool join) const;

    // Whether a block of the lists shown belongs to an unimportant change:
    // a run of removed and added blocks, between common or moved ones,
    // whose lines the filter all takes. Such a block is no difference.
    bool IsUnimportant(const DIFF_BLOCK& block) const
    {
        return quiet_.unimportant.count(&block) != 0;
    }
    bool HasUnimportant() const { return !quiet_.unimportant.empty(); }
    // Whether what follows a common block, up to the next common one, is
    // all unimportant: a pane of one file, which sees none of the other's
    // blocks, then has no difference to stop at after it.
    bool IsQuietAfter(const DIFF_BLOCK& common) const
    {
        return quiet_.quietAfter.count(&common) != 0;
    }

    // Different for a file shown alone: there is nothing to tell about it.
    Verdict verdict() const { return verdict_; }
    // Of two files with no relevant differences, what alone differs.
    OnlyDifference Only() const { return only_; }
    // Stopped before it was complete: the blocks are the coarser ones found
    // so far.
    bool IsPreliminary() const { return preliminary_; }
    const std::vector<std::string>& EmptyInputs() const { return notes_.emptyInputs; }
    const INPUT_NOTES& Notes() const { return notes_; }

    // The widest line of both files, for a text view's horizontal extent; a
    // binary file counts as 1.
    int GetMaxLineWidth(int tabSize) const;

    // Whether the list holds a difference: see Verdict. Blocks of
    // unimportant changes are none.
    bool HasDifference(const CBlockList& all) const;

private:
    // What joining made: the joined result, its moves, and where each move
    // is by the id its joined blocks carry.
    struct JOINED
    {
        CDiffResult result;
        std::vector<CEditedMoves::MOVE> moves;
        std::unordered_map<int, std::size_t> byId;
    };

    CFileComparison(const CFileComparison& from, bool joinEditedMoves);
    // With nothing to join, the engine's result is shown as it is.
    const CDiffResult& Shown() const
    {
        return joined_ && !joined_->moves.empty() ? joined_->result : *engine_;
    }
    std::shared_ptr<const JOINED> Joined() const;
    struct QUIET
    {
        std::unordered_set<const DIFF_BLOCK*> unimportant;
        std::unordered_set<const DIFF_BLOCK*> quietAfter;
    };
    QUIET FindUnimportant() const;
    Verdict Judge() const;
    OnlyDifference JudgeOnly() const;

    Buffer first_;
    Buffer second_;
    std::shared_ptr<const CDiffResult> engine_;
    std::shared_ptr<const JOINED> joined_;
    bool preliminary_;
    INPUT_NOTES notes_;
    std::shared_ptr<const CLineFilter> filter_;
    QUIET quiet_;
    Verdict verdict_;
    OnlyDifference only_;
};
