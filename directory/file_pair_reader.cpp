#include "directory/file_pair_reader.h"

#include "directory/dir_node_list.h"
#include "directory/folder_cache.h"
#include "document/files_are_equal.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace {

// Pairs handed to a reader at a time: enough that the files of a folder
// mostly go to one reader, few enough that the readers end together.
constexpr std::size_t kRun = 32;
// Readers beyond this many only queue up in the file system.
constexpr unsigned kMostReaders = 4;

} // namespace

CFilePairReader::CFilePairReader(const CDirNodeList& firstList, const CDirNodeList& secondList)
    : firstList_(firstList), secondList_(secondList)
{
}

void CFilePairReader::Compare(const std::vector<PAIR>& pairs, std::vector<char>& equal,
                              const std::function<void(std::size_t)>& progress,
                              const std::stop_token& stop)
{
    next_ = 0;
    done_ = 0;
    equal.assign(pairs.size(), 0);
    const unsigned wanted = std::clamp(std::thread::hardware_concurrency(), 1U, kMostReaders);
    const auto helpers =
        static_cast<unsigned>(std::min<std::size_t>(wanted - 1, pairs.size() / kRun));
    std::vector<std::jthread> readers;
    for (unsigned i = 0; i < helpers; ++i) {
        // Without another thread the calling one reads every pair itself.
        try {
            readers.emplace_back([&] { Work(pairs, equal, stop, nullptr); });
        } catch (const std::system_error&) {
            break;
        }
    }
    Work(pairs, equal, stop, &progress);
    // The readers are joined here, so what they wrote is seen from now on.
}

void CFilePairReader::Work(const std::vector<PAIR>& pairs, std::vector<char>& equal,
                           const std::stop_token& stop,
                           const std::function<void(std::size_t)>* progress)
{
    CFolderCache firstFolders(firstList_);
    CFolderCache secondFolders(secondList_);
    while (!stop.stop_requested()) {
        const std::size_t start = next_.fetch_add(kRun);
        if (start >= pairs.size())
            break;
        const std::size_t end = std::min(start + kRun, pairs.size());
        for (std::size_t i = start; i < end; ++i) {
            CDirNode& first = *pairs[i].first;
            CDirNode& second = *pairs[i].second;
            FILE_PAIR_ERRORS errors;
            bool sameFile = false;
            const int folder1 = firstFolders.FolderOf(first, errors.first);
            const int folder2 = secondFolders.FolderOf(second, errors.second);
            if (folder1 >= 0 && folder2 >= 0)
                equal[i] = ScannedFilesAreEqualAt(folder1, CFolderCache::LeafOf(first), folder2,
                                                  CFolderCache::LeafOf(second), &errors, &sameFile);
            first.error = errors.first;
            second.error = errors.second;
            first.sameFile = second.sameFile = sameFile;
        }
        const std::size_t done = done_.fetch_add(end - start) + (end - start);
        if (progress && *progress)
            (*progress)(done);
    }
}
