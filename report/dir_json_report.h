#pragma once

#include "directory/moves_between_files.h"

#include <string_view>
#include <vector>

class CDirNodeList;
class COutputBuffer;
struct CDirNode;

// A directory comparison as one JSON object: the mode, whether the trees are
// identical, the counts of the summary, and each tree with its root path and
// its nodes in scan order. A node carries its relative name, whether it is a
// file, its status and the name of its counterpart (null when unpaired); a
// renamed node also where it went from and to, and its similarity.
// Written node by node, so that a large tree costs no document in memory.
class CDirJsonReport
{
public:
    // brief: the identical nodes are left out of both trees (the summary
    // still counts them).
    explicit CDirJsonReport(COutputBuffer& out, bool brief = false);

    // moves, when given, follow the trees as "moves": a list of {"from":
    // {"path", "line", "count"}, "to": {...}}, lines counted from 1.
    void Write(const CDirNodeList& first, const CDirNodeList& second, bool identical,
               const std::vector<CMovesBetweenFiles::MOVE>* moves = nullptr);

private:
    void WriteSummary(const CDirNodeList& first, const CDirNodeList& second);
    void WriteTree(std::string_view key, const CDirNodeList& list, bool last);
    void WriteMoves(const std::vector<CMovesBetweenFiles::MOVE>& moves);
    void WritePlace(const std::string& path, int line, int count);
    // inFirst: the node is of the first tree.
    void WriteNode(const CDirNode& node, bool inFirst);
    void WriteRename(const CDirNode& node, bool inFirst);

    COutputBuffer& out_;
    bool brief_;
};
