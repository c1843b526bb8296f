/*
 * Keeps one descriptor, for the parent folder of the node last asked for, and opens a folder again
 * only when the parent changes.
 */
#include "directory/folder_cache.h"

#include "directory/dir_node_list.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <string>
#include <unistd.h>

int CFolderCache::FolderOf(const CDirNode& node, int& error)
{
    if (!opened_ || parent_ != node.parent) {
        Close();
        Open(node);
    }
    error = error_;
    return fd_;
}

const char* CFolderCache::LeafOf(const CDirNode& node)
{
    const std::size_t slash = node.name.rfind('/');
    return node.name.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

// A path too long for the system is walked one folder at a time.
void CFolderCache::Open(const CDirNode& node)
{
    opened_ = true;
    parent_ = node.parent;
    const std::string path = parent_ ? list_.FullPath(*parent_) : list_.rootPath;
    fd_ = path.size() < PATH_MAX
              ? ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY)
              : list_.OpenFolderOf(node);
    // A failed open is cached as well, so every file of an unreadable folder gets the same errno
    // without another try.
    error_ = fd_ < 0 ? errno : 0;
}

void CFolderCache::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    opened_ = false;
}
