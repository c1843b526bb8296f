#include "directory/rename_finder.h"

#include "directory/dir_node_list.h"
#include "directory/folder_cache.h"
#include "document/files_are_equal.h"
#include "document/path_names.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

bool Unpaired(const CDirNode& node)
{
    return !node.counterpart &&
           (node.status == DirNodeStatus::Old || node.status == DirNodeStatus::New);
}

std::string_view LeafOf(const CDirNode& node)
{
    return CPathNames::Leaf(node.name);
}

// The lines of a fingerprint as distinct hashes with their counts.
std::vector<std::pair<std::uint64_t, std::uint32_t>>
Counted(const std::vector<std::uint64_t>& lines)
{
    std::vector<std::pair<std::uint64_t, std::uint32_t>> counted;
    for (const std::uint64_t line : lines) {
        if (!counted.empty() && counted.back().first == line)
            ++counted.back().second;
        else
            counted.emplace_back(line, 1);
    }
    return counted;
}

int SharedFolders(const std::string& a, const std::string& b)
{
    int shared = 0;
    const std::size_t length = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < length && a[i] == b[i]; ++i) {
        if (a[i] == '/')
            ++shared;
    }
    return shared;
}

int Depth(const CDirNode& node)
{
    return static_cast<int>(std::count(node.name.begin(), node.name.end(), '/'));
}

} // namespace

CRenameFinder::CRenameFinder(CDirNodeList& first, CDirNodeList& second, int threshold)
    : first_(first), second_(second), threshold_(std::clamp(threshold, 1, 100))
{
}

void CRenameFinder::Run(const std::stop_token& stop)
{
    // Nothing left the first tree alone: the second tree's files need no
    // reading.
    CollectCandidates(first_, firsts_, stop);
    if (firsts_.empty() || stop.stop_requested())
        return;
    CollectCandidates(second_, seconds_, stop);
    if (seconds_.empty() || stop.stop_requested())
        return;
    std::vector<MATCH> matches;
    CollectSameBytes(matches);
    CollectSimilar(matches, stop);
    if (stop.stop_requested())
        return;
    PairBest(matches);
    PairFolders();
}

// Every regular file left unpaired that could be read, with its fingerprint.
void CRenameFinder::CollectCandidates(CDirNodeList& list, std::vector<CANDIDATE>& found,
                                      const std::stop_token& stop) const
{
    CFolderCache folders(list);
    for (const auto& owned : list.Nodes()) {
        if (stop.stop_requested())
            return;
        CDirNode& node = *owned;
        if (!node.isFile || node.error || node.kind != DirFileKind::Regular || !Unpaired(node))
            continue;
        CANDIDATE candidate;
        candidate.node = &node;
        int error = 0;
        const int folder = folders.FolderOf(node, error);
        if (folder >= 0)
            error = candidate.print.Read(folder, CFolderCache::LeafOf(node));
        // An unreadable file keeps its error, as it would in a pair, and is
        // never taken as the same as anything.
        if (error) {
            node.error = error;
            continue;
        }
        candidate.read = true;
        found.push_back(std::move(candidate));
    }
}

CRenameFinder::MATCH CRenameFinder::MatchOf(std::uint32_t first, std::uint32_t second,
                                            int similarity) const
{
    const CDirNode& a = *firsts_[first].node;
    const CDirNode& b = *seconds_[second].node;
    return MATCH{similarity, LeafOf(a) == LeafOf(b), SharedFolders(a.name, b.name), first, second};
}

// Files of the same bytes, by their size and hash; an empty file is like
// every other empty file and says nothing about where one went.
void CRenameFinder::CollectSameBytes(std::vector<MATCH>& matches) const
{
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::vector<std::uint32_t>> bySum;
    for (std::uint32_t j = 0; j < seconds_.size(); ++j) {
        const CFileFingerprint& print = seconds_[j].print;
        if (print.size > 0)
            bySum[{print.size, print.contentHash}].push_back(j);
    }
    for (std::uint32_t i = 0; i < firsts_.size(); ++i) {
        const CFileFingerprint& print = firsts_[i].print;
        if (print.size == 0)
            continue;
        const auto same = bySum.find({print.size, print.contentHash});
        if (same == bySum.end())
            continue;
        for (const std::uint32_t j : same->second)
            matches.push_back(MatchOf(i, j, 100));
    }
}

bool CRenameFinder::Eligible(const CANDIDATE& candidate) const
{
    const CFileFingerprint& print = candidate.print;
    return print.text && print.lines.size() >= kFewestLines && print.size >= kFewestBytes;
}

// Text files alike by the lines they share: every line of a first file is
// looked up among the lines of the second files, so that only files that
// share a line are ever weighed against each other.
void CRenameFinder::CollectSimilar(std::vector<MATCH>& matches, const std::stop_token& stop) const
{
    struct POSTING
    {
        std::uint64_t line;
        std::uint32_t second;
        std::uint32_t count;
        bool operator<(const POSTING& other) const
        {
            return line != other.line ? line < other.line : second < other.second;
        }
    };
    std::vector<POSTING> postings;
    for (std::uint32_t j = 0; j < seconds_.size(); ++j) {
        if (!Eligible(seconds_[j]))
            continue;
        for (const auto& [line, count] : Counted(seconds_[j].print.lines))
            postings.push_back({line, j, count});
    }
    if (postings.empty())
        return;
    std::sort(postings.begin(), postings.end());
    std::vector<std::uint64_t> shared(seconds_.size(), 0);
    std::vector<std::uint32_t> touched;
    for (std::uint32_t i = 0; i < firsts_.size(); ++i) {
        if (stop.stop_requested())
            return;
        const CANDIDATE& first = firsts_[i];
        if (!Eligible(first))
            continue;
        for (const auto& [line, count] : Counted(first.print.lines)) {
            auto it = std::lower_bound(postings.begin(), postings.end(), POSTING{line, 0, 0});
            for (; it != postings.end() && it->line == line; ++it) {
                if (shared[it->second] == 0)
                    touched.push_back(it->second);
                shared[it->second] += std::min(count, it->count);
            }
        }
        for (const std::uint32_t j : touched) {
            const CANDIDATE& second = seconds_[j];
            const std::uint64_t longer =
                std::max(first.print.lines.size(), second.print.lines.size());
            const std::uint64_t common = shared[j];
            shared[j] = 0;
            const bool sameBytes = first.print.size == second.print.size &&
                                   first.print.contentHash == second.print.contentHash;
            if (sameBytes || common * 100 < static_cast<std::uint64_t>(threshold_) * longer)
                continue;
            // Only the very same bytes are 100 %: files that differ in their
            // line ends alone still differ.
            matches.push_back(MatchOf(i, j, std::min(99, static_cast<int>(common * 100 / longer))));
        }
        touched.clear();
    }
}

bool CRenameFinder::SameBytes(const CANDIDATE& a, const CANDIDATE& b) const
{
    CFolderCache firstFolders(first_);
    CFolderCache secondFolders(second_);
    int error1 = 0;
    int error2 = 0;
    const int folder1 = firstFolders.FolderOf(*a.node, error1);
    const int folder2 = secondFolders.FolderOf(*b.node, error2);
    return folder1 >= 0 && folder2 >= 0 &&
           ScannedFilesAreEqualAt(folder1, CFolderCache::LeafOf(*a.node), folder2,
                                  CFolderCache::LeafOf(*b.node));
}

// Greedy, best first: a file's best partner may be taken by a better pair,
// and it is then offered its next best.
void CRenameFinder::PairBest(std::vector<MATCH>& matches)
{
    std::sort(matches.begin(), matches.end(), [this](const MATCH& a, const MATCH& b) {
        if (a.similarity != b.similarity)
            return a.similarity > b.similarity;
        if (a.sameLeaf != b.sameLeaf)
            return a.sameLeaf;
        if (a.sharedFolders != b.sharedFolders)
            return a.sharedFolders > b.sharedFolders;
        const std::string& firstA = firsts_[a.first].node->name;
        const std::string& firstB = firsts_[b.first].node->name;
        if (firstA != firstB)
            return firstA < firstB;
        return seconds_[a.second].node->name < seconds_[b.second].node->name;
    });
    for (const MATCH& match : matches) {
        CDirNode& a = *firsts_[match.first].node;
        CDirNode& b = *seconds_[match.second].node;
        if (a.counterpart || b.counterpart)
            continue;
        // Equal hashes are confirmed byte for byte before the files are
        // called the same.
        if (match.similarity == 100 && !SameBytes(firsts_[match.first], seconds_[match.second]))
            continue;
        a.counterpart = &b;
        b.counterpart = &a;
        a.status = b.status = DirNodeStatus::Renamed;
        a.similarity = b.similarity = match.similarity;
    }
}

// A folder renamed, or moved, shows in the files that went with it: each
// renamed file that kept its name votes for every pair of unpaired folders
// above it and its partner under which the two hold it at the same path.
void CRenameFinder::PairFolders()
{
    std::map<std::pair<CDirNode*, CDirNode*>, int> votes;
    for (const CANDIDATE& candidate : firsts_) {
        CDirNode* a = candidate.node;
        CDirNode* b = a->counterpart;
        if (a->status != DirNodeStatus::Renamed || LeafOf(*a) != LeafOf(*b))
            continue;
        for (CDirNode *x = a->parent, *y = b->parent; x && y; x = x->parent, y = y->parent) {
            if (Unpaired(*x) && Unpaired(*y))
                ++votes[{x, y}];
            if (LeafOf(*x) != LeafOf(*y))
                break;
        }
    }
    if (votes.empty())
        return;
    std::unordered_map<const CDirNode*, int> filesBelow;
    for (const CDirNodeList* list : {&first_, &second_}) {
        for (const auto& node : list->Nodes()) {
            if (!node->isFile)
                continue;
            for (const CDirNode* folder = node->parent; folder; folder = folder->parent)
                ++filesBelow[folder];
        }
    }
    // Most of the files of both folders must have gone together: a folder
    // that gave a few files to a new one was not renamed to it.
    std::vector<std::pair<int, std::pair<CDirNode*, CDirNode*>>> chosen;
    for (const auto& [folders, count] : votes) {
        if (count * 2 >= filesBelow[folders.first] && count * 2 >= filesBelow[folders.second])
            chosen.push_back({count, folders});
    }
    std::sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first > b.first;
        const int depthA = Depth(*a.second.first);
        const int depthB = Depth(*b.second.first);
        if (depthA != depthB)
            return depthA < depthB;
        if (a.second.first->name != b.second.first->name)
            return a.second.first->name < b.second.first->name;
        return a.second.second->name < b.second.second->name;
    });
    for (const auto& [count, folders] : chosen) {
        auto [x, y] = folders;
        if (x->counterpart || y->counterpart)
            continue;
        x->counterpart = y;
        y->counterpart = x;
        x->status = y->status = DirNodeStatus::Renamed;
        PairBelow(*x, *y);
    }
}

// Below a renamed folder, an entry and the one of the same path below its new
// name are one entry that went with the folder: identical or modified, as if
// the folder had kept its name.
void CRenameFinder::PairBelow(CDirNode& firstFolder, CDirNode& secondFolder)
{
    const std::string firstPrefix = firstFolder.name + '/';
    const std::string secondPrefix = secondFolder.name + '/';
    std::unordered_map<std::string_view, CDirNode*> below;
    for (const auto& node : second_.Nodes()) {
        if (node->name.starts_with(secondPrefix))
            below.emplace(std::string_view(node->name).substr(secondPrefix.size()), node.get());
    }
    std::unordered_map<const CDirNode*, const CANDIDATE*> printOf;
    for (const std::vector<CANDIDATE>* side : {&firsts_, &seconds_}) {
        for (const CANDIDATE& candidate : *side)
            printOf.emplace(candidate.node, &candidate);
    }
    for (const auto& owned : first_.Nodes()) {
        CDirNode& a = *owned;
        if (!a.name.starts_with(firstPrefix))
            continue;
        const auto found = below.find(std::string_view(a.name).substr(firstPrefix.size()));
        if (found == below.end() || found->second->isFile != a.isFile)
            continue;
        CDirNode& b = *found->second;
        const bool pairedTogether = a.counterpart == &b;
        if (!pairedTogether && (!Unpaired(a) || !Unpaired(b)))
            continue;
        bool same = !a.isFile;
        if (a.isFile) {
            const auto printA = printOf.find(&a);
            const auto printB = printOf.find(&b);
            // Only files both read are compared; a special file stays apart.
            if (printA == printOf.end() || printB == printOf.end())
                continue;
            same = pairedTogether ? a.similarity == 100
                                  : printA->second->print.size == printB->second->print.size &&
                                        printA->second->print.contentHash ==
                                            printB->second->print.contentHash &&
                                        SameBytes(*printA->second, *printB->second);
        }
        a.counterpart = &b;
        b.counterpart = &a;
        a.status = b.status = same ? DirNodeStatus::Normal : DirNodeStatus::Modified;
        a.similarity = b.similarity = -1;
    }
}
