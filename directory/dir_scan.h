#pragma once

#include "directory/dir_node.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <sys/types.h>
#include <unordered_set>
#include <vector>

class CDirNodeList;
class CFolderOpener;
class CNameFilter;

// One scan of a tree into its node list. Folders are read through open
// descriptors (openat, fstatat), one level at a time from an explicit stack,
// so neither the length of a path nor the depth of the tree limits it.
//
// Links are followed, and a folder reached through a link is entered like
// any other, wherever it was met before, as diff -r enters it. Only a folder
// that is already on the path being scanned (one of the folders above the
// entry, the same device and inode, through a link or a bind mount) is listed
// and not entered again, since entering it would lead round in a circle. A
// pseudo file system (proc, sys, dev) reached through a link is listed and
// not entered. Links can still make a small tree endless in all but name
// (folders holding two links each to the level below double the paths at
// every level), so the entries found below links are counted: past
// kMostLinkedEntries, a folder reached through a link is listed, not entered,
// and kept with the error ELOOP, so that it is named as unreadable and never
// taken as identical. Special files are never opened: the scan notes their
// kind, a device's number and a dangling link's target.
class CDirScan
{
public:
    // A stop asked for through stop ends the scan before the next folder:
    // the list then holds the folders scanned so far.
    CDirScan(CDirNodeList& list, const CFolderOpener& opener, const CNameFilter& filter,
             std::stop_token stop = {});
    ~CDirScan();
    CDirScan(const CDirScan&) = delete;
    CDirScan& operator=(const CDirScan&) = delete;

    // Fills the list from its root path. Returns 0, or the errno of the
    // failure to read the root itself.
    int Run();

    // Entries a scan lists inside folders reached through links, at most: far
    // more than a tree that links to a few large folders holds, and few
    // enough that a tree of links that multiply its paths ends in a moment.
    static constexpr std::size_t kMostLinkedEntries = 100000;

private:
    struct ENTRY
    {
        std::string name;
        bool isFolder = false;
        // Reached through a symbolic link.
        bool viaLink = false;
        DirFileKind kind = DirFileKind::Regular;
        std::uint64_t device = 0;
        std::string linkTarget;
        int error = 0;
    };

    struct FOLDER_ID
    {
        dev_t device;
        ino_t inode;
        bool operator==(const FOLDER_ID&) const = default;
    };
    struct FOLDER_ID_HASH
    {
        std::size_t operator()(const FOLDER_ID& id) const;
    };

    // A folder being scanned: its sub-folders are entered one after the
    // other, each followed at once by its content.
    struct LEVEL
    {
        int fd = -1; // closed (-1) to save descriptors; opened again when needed
        CDirNode* folder = nullptr;
        std::string name; // its entry name in the level above
        FOLDER_ID id{};
        bool throughLink = false;
        std::vector<ENTRY> subFolders;
        std::size_t next = 0;
    };

    // folderName: the folder's path from the root ("" for the root), which
    // the filter's patterns with a "/" are matched on.
    int ReadEntries(int fd, const std::string& folderName, std::vector<ENTRY>& entries);
    void Classify(int fd, ENTRY& entry, unsigned char type) const;
    void AddFiles(std::vector<ENTRY>& entries, CDirNode* parent, LEVEL& level);
    void EnterNext();
    int FolderDescriptor(std::size_t level);
    void SaveDescriptors();
    bool IsPseudoFileSystem(int fd, const struct stat& folder) const;

    CDirNodeList& list_;
    const CFolderOpener& opener_;
    const CNameFilter& filter_;
    std::stop_token stop_;
    std::vector<LEVEL> stack_;
    // The folders of the stack: those above the entry being entered.
    std::unordered_set<FOLDER_ID, FOLDER_ID_HASH> onPath_;
    // The entries listed so far in folders reached through links.
    std::size_t linkedEntries_ = 0;
    // The device of /dev when it is a file system of its own (devtmpfs).
    std::optional<dev_t> devDevice_;
    std::vector<char> buffer_;
};
