#include "report/dir_unified_report.h"

#include "app/output_buffer.h"
#include "directory/dir_composite.h"
#include "directory/dir_node_list.h"
#include "document/diff_doc.h"
#include "report/unified_report.h"

CDirUnifiedReport::CDirUnifiedReport(COutputBuffer& out, ComparisonSettings settings, int context)
    : out_(out), settings_(std::move(settings)), context_(context)
{
}

void CDirUnifiedReport::Write(const CDirNodeList& first, const CDirNodeList& second)
{
    const CDirComposite composite(first, second);
    for (const CDirComposite::ENTRY& entry : composite.Entries()) {
        const CDirNode& node = entry.Node();
        if (entry.first && entry.second) {
            if (node.isFile && node.status == DirNodeStatus::Modified)
                WritePair(first.FullPath(*entry.first), second.FullPath(*entry.second));
            continue;
        }
        // Inside a folder that only one tree holds, the folder says it all.
        if (node.parent && node.parent->status == node.status)
            continue;
        WriteOnlyIn(entry.first ? first.FullPath(node) : second.FullPath(node));
    }
}

// A pair that cannot be compared as files here (too large, unreadable, not
// regular files) is named as diff -q names it; what could not be read is
// also told on standard error by the run.
void CDirUnifiedReport::WritePair(const std::string& firstPath, const std::string& secondPath)
{
    CDiffDoc doc;
    doc.settings = settings_;
    if (!doc.RunFileComparison(firstPath, secondPath)) {
        out_.Append("Files " + firstPath + " and " + secondPath + " differ\n");
        return;
    }
    CUnifiedReport(out_, context_).Write(doc, firstPath, secondPath);
}

void CDirUnifiedReport::WriteOnlyIn(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    out_.Append("Only in ");
    out_.Append(slash == std::string::npos ? std::string(".") : path.substr(0, slash));
    out_.Append(": ");
    out_.Append(slash == std::string::npos ? path : path.substr(slash + 1));
    out_.Append('\n');
}
