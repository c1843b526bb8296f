#pragma once

#include "document/comparison_settings.h"

#include <string>

class CDirNode;
class CDirNodeList;
class COutputBuffer;

// Two trees as diff -r -u shows them: a unified diff (CUnifiedReport) of
// each pair of files that differ, in the order of the tree listing, and
// "Only in FOLDER: NAME" for what one tree alone holds (a folder once, not
// each of its entries), so that patch takes the changes of the files the
// trees share.
class CDirUnifiedReport
{
public:
    CDirUnifiedReport(COutputBuffer& out, ComparisonSettings settings, int context);

    void Write(const CDirNodeList& first, const CDirNodeList& second);

private:
    void WritePair(const std::string& firstPath, const std::string& secondPath);
    void WriteOnlyIn(const std::string& path);

    COutputBuffer& out_;
    ComparisonSettings settings_;
    int context_;
};
