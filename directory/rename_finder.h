#pragma once

#include "directory/file_fingerprint.h"

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <vector>

class CDirNodeList;
struct CDirNode;

// Pairs the files that name pairing left alone, one only in the first tree
// and one only in the second, by their content: a file renamed or moved to
// another folder. Two files pair when they hold the same bytes (and not none),
// or, for text, when the lines they share are at least the threshold's share
// of the longer file's lines. The best pairs are made first, each file in one
// pair at most; of equally good pairs, those that keep the file's own name
// first, then those that moved the least (the most leading folders in
// common), then by name, so that the order the trees are listed in changes
// nothing. A folder only in the first tree whose files went, for the most
// part, to one folder only in the second, each under the same name, is that
// folder renamed: the two are paired, and so is every entry below them with
// the same name on both sides, as identical or modified.
class CRenameFinder
{
public:
    // threshold: the least similarity, in percent, of two text files that
    // are not the same bytes; 1 to 100.
    CRenameFinder(CDirNodeList& first, CDirNodeList& second, int threshold);

    // Pairs what it finds, giving both nodes the status Renamed and the
    // similarity. A stop asked for through stop ends it early.
    void Run(const std::stop_token& stop);

    // A text file shorter than this, in lines or in bytes, is paired only with
    // its very bytes: a few short lines are shared by chance.
    static constexpr std::size_t kFewestLines = 3;
    static constexpr std::uint64_t kFewestBytes = 32;

private:
    struct CANDIDATE
    {
        CDirNode* node = nullptr;
        CFileFingerprint print;
        bool read = false;
    };
    struct MATCH
    {
        int similarity;
        bool sameLeaf;
        // How many leading folders the two paths share: of files alike, the
        // one that moved least is the likelier.
        int sharedFolders;
        std::uint32_t first;
        std::uint32_t second;
    };

    void CollectCandidates(CDirNodeList& list, std::vector<CANDIDATE>& found,
                           const std::stop_token& stop) const;
    void CollectSameBytes(std::vector<MATCH>& matches) const;
    void CollectSimilar(std::vector<MATCH>& matches, const std::stop_token& stop) const;
    void PairBest(std::vector<MATCH>& matches);
    bool SameBytes(const CANDIDATE& a, const CANDIDATE& b) const;
    bool Eligible(const CANDIDATE& candidate) const;
    MATCH MatchOf(std::uint32_t first, std::uint32_t second, int similarity) const;
    void PairFolders();
    void PairBelow(CDirNode& firstFolder, CDirNode& secondFolder);

    CDirNodeList& first_;
    CDirNodeList& second_;
    int threshold_;
    std::vector<CANDIDATE> firsts_;
    std::vector<CANDIDATE> seconds_;
};
