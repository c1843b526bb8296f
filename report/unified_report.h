#pragma once

#include <string>
#include <string_view>
#include <vector>

class CBlockPartners;
class CDiffDoc;
class COutputBuffer;

// A file comparison as a unified diff, the form diff -u writes and patch and
// git apply take: the two names, then hunks of removed ("-") and added ("+")
// lines with context lines (" ") around them. A moved block is removed at its
// old place and added at its new one, and the hunk's header says where its
// other half is ("moved from line 120"). Lines are written byte for byte with
// their own line ends, so that applying the diff to the first file gives the
// second exactly: lines the comparison took as equal under its options (or
// that differ only in their CR bytes or the last line break) are written as
// removed and added when their bytes differ. Identical files give nothing;
// binary files that differ give one line, as diff says it.
class CUnifiedReport
{
public:
    // context: the lines of context around each change, at least 0.
    CUnifiedReport(COutputBuffer& out, int context);

    void Write(const CDiffDoc& doc, std::string_view firstName, std::string_view secondName);

private:
    // One line of the diff: what it is, which file it comes from and which
    // line of it, and for a line of a moved block where the other half is.
    struct LINE
    {
        char sign = ' ';
        int file = 0;
        long long line = 0;
        // 1-based line of the moved block's other half in the other file;
        // 0 for a line that is not moved.
        long long movedPartner = 0;
    };

    std::vector<LINE> Lines(const CDiffDoc& doc, const CBlockPartners& partners) const;
    void WriteHunk(const CDiffDoc& doc, const std::vector<LINE>& lines, std::size_t begin,
                   std::size_t end, long long oldBefore, long long newBefore);
    void WriteLine(char sign, std::string_view raw);

    COutputBuffer& out_;
    int context_;
};
