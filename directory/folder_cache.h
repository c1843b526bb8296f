#pragma once

class CDirNodeList;
struct CDirNode;

// The open folder of the file last asked for in one tree: the files of a
// folder mostly come one after the other, so each folder is opened once, and
// every file is opened inside it without a walk along its whole path.
class CFolderCache
{
public:
    explicit CFolderCache(const CDirNodeList& list) : list_(list) {}
    ~CFolderCache() { Close(); }
    CFolderCache(const CFolderCache&) = delete;
    CFolderCache& operator=(const CFolderCache&) = delete;

    // The folder that holds node, or -1 with the reason in error.
    int FolderOf(const CDirNode& node, int& error);

    // The last part of a node's name, which names it inside its folder; it
    // is terminated like the name.
    static const char* LeafOf(const CDirNode& node);

private:
    void Open(const CDirNode& node);
    void Close();

    const CDirNodeList& list_;
    bool opened_ = false;
    const CDirNode* parent_ = nullptr;
    int fd_ = -1;
    int error_ = 0;
};
