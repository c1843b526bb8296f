#pragma once

#include "engine/block_list.h"
#include "engine/diff_buf.h"
#include "engine/diff_result.h"

#include <memory>
#include <string>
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

    // second is null for a file shown alone.
    CFileComparison(Buffer first, Buffer second, CDiffResult result, bool preliminary,
                    INPUT_NOTES notes);
    CFileComparison(const CFileComparison&) = delete;
    CFileComparison& operator=(const CFileComparison&) = delete;

    bool IsPair() const { return second_ != nullptr; }
    const CDiffBuf* firstBuf() const { return first_.get(); }
    const CDiffBuf* secondBuf() const { return second_.get(); }
    // The buffers themselves, for a comparison made again from them.
    const Buffer& SharedFirst() const { return first_; }
    const Buffer& SharedSecond() const { return second_; }

    const CBlockList& firstList() const { return result_.first(); }
    const CBlockList& secondList() const { return result_.second(); }
    const CBlockList& allList() const { return result_.all(); }

    // Different for a file shown alone: there is nothing to tell about it.
    Verdict verdict() const { return verdict_; }
    // Stopped before it was complete: the blocks are the coarser ones found
    // so far.
    bool IsPreliminary() const { return preliminary_; }
    const std::vector<std::string>& EmptyInputs() const { return notes_.emptyInputs; }
    const INPUT_NOTES& Notes() const { return notes_; }

    // The widest line of both files, for a text view's horizontal extent; a
    // binary file counts as 1.
    int GetMaxLineWidth(int tabSize) const;

    // Whether the list holds a difference: see Verdict.
    static bool HasDifference(const CBlockList& all);

private:
    Verdict Judge() const;

    Buffer first_;
    Buffer second_;
    CDiffResult result_;
    bool preliminary_;
    INPUT_NOTES notes_;
    Verdict verdict_;
};
