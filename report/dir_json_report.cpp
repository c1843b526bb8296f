#include "report/dir_json_report.h"

#include "app/output_buffer.h"
#include "directory/dir_node_list.h"
#include "report/dir_counts.h"
#include "report/json_text.h"

#include <cstring>

namespace {

// The statuses by the names the program gives them, in the order of their
// numbers.
constexpr std::string_view kStatusNames[] = {"Old", "New", "Modified", "Normal", "Renamed"};

} // namespace

CDirJsonReport::CDirJsonReport(COutputBuffer& out, bool brief) : out_(out), brief_(brief) {}

void CDirJsonReport::Write(const CDirNodeList& first, const CDirNodeList& second, bool identical,
                           const std::vector<CMovesBetweenFiles::MOVE>* moves)
{
    out_.Append("{\n  \"mode\": \"directory\",\n");
    out_.Append(identical ? "  \"identical\": true,\n" : "  \"identical\": false,\n");
    WriteSummary(first, second);
    WriteTree("first", first, false);
    WriteTree("second", second, !moves);
    if (moves)
        WriteMoves(*moves);
    out_.Append("}\n");
}

void CDirJsonReport::WriteMoves(const std::vector<CMovesBetweenFiles::MOVE>& moves)
{
    out_.Append("  \"moves\": [");
    const char* separator = "\n    ";
    for (const CMovesBetweenFiles::MOVE& move : moves) {
        out_.Append(separator);
        out_.Append("{\"from\": ");
        WritePlace(move.fromPath, move.fromLine, move.count);
        out_.Append(", \"to\": ");
        WritePlace(move.toPath, move.toLine, move.count);
        out_.Append('}');
        separator = ",\n    ";
    }
    out_.Append(moves.empty() ? "]\n" : "\n  ]\n");
}

void CDirJsonReport::WritePlace(const std::string& path, int line, int count)
{
    out_.Append("{\"path\": ");
    CJsonText::AppendBytes(out_, path);
    out_.Append(", \"line\": ");
    out_.AppendNumber(line);
    out_.Append(", \"count\": ");
    out_.AppendNumber(count);
    out_.Append('}');
}

void CDirJsonReport::WriteSummary(const CDirNodeList& first, const CDirNodeList& second)
{
    const CDirCounts counts(first, second);
    out_.Append("  \"summary\": {\"identical\": ");
    out_.AppendNumber(counts.identical);
    out_.Append(", \"modified\": ");
    out_.AppendNumber(counts.modified);
    out_.Append(", \"removed\": ");
    out_.AppendNumber(counts.removed);
    out_.Append(", \"renamed\": ");
    out_.AppendNumber(counts.renamed);
    out_.Append(", \"added\": ");
    out_.AppendNumber(counts.added);
    out_.Append("},\n");
}

void CDirJsonReport::WriteTree(std::string_view key, const CDirNodeList& list, bool last)
{
    out_.Append("  ");
    CJsonText::AppendString(out_, key);
    out_.Append(": {\"path\": ");
    CJsonText::AppendBytes(out_, list.rootPath);
    out_.Append(", \"nodes\": [");
    // The first tree is written first, so the second is the last.
    const char* separator = "\n    ";
    bool written = false;
    for (const auto& node : list.Nodes()) {
        if (brief_ && node->status == DirNodeStatus::Normal)
            continue;
        out_.Append(separator);
        WriteNode(*node, !last);
        separator = ",\n    ";
        written = true;
    }
    out_.Append(written ? "\n  ]}" : "]}");
    out_.Append(last ? "\n" : ",\n");
}

// Both nodes of a renamed pair say where it went from and to, the first
// tree's path and the second's, so that either tree read alone tells it; a
// folder has no similarity of its own.
void CDirJsonReport::WriteRename(const CDirNode& node, bool inFirst)
{
    const CDirNode& from = inFirst ? node : *node.counterpart;
    const CDirNode& to = inFirst ? *node.counterpart : node;
    out_.Append(", \"from\": ");
    CJsonText::AppendBytes(out_, from.name);
    out_.Append(", \"to\": ");
    CJsonText::AppendBytes(out_, to.name);
    out_.Append(", \"similarity\": ");
    if (node.similarity >= 0)
        out_.AppendNumber(node.similarity);
    else
        out_.Append("null");
}

// The keys are written as they stand: they need no escape.
void CDirJsonReport::WriteNode(const CDirNode& node, bool inFirst)
{
    out_.Append("{\"name\": ");
    CJsonText::AppendBytes(out_, node.name);
    out_.Append(node.isFile ? ", \"isFile\": true, \"status\": \""
                            : ", \"isFile\": false, \"status\": \"");
    out_.Append(kStatusNames[static_cast<std::size_t>(node.status)]);
    out_.Append("\", \"counterpart\": ");
    if (node.counterpart)
        CJsonText::AppendBytes(out_, node.counterpart->name);
    else
        out_.Append("null");
    if (node.status == DirNodeStatus::Renamed && node.counterpart)
        WriteRename(node, inFirst);
    // A pair that is one file on disk was found equal without being read;
    // only such a pair has the key.
    if (node.sameFile)
        out_.Append(", \"same_file\": true");
    // Only a pair whose bytes differ in ways the text options ignore has the
    // key.
    if (node.onlyIgnored)
        out_.Append(", \"no_relevant_differences\": true");
    // Only an entry that could not be read has the key, with the system's
    // reason.
    if (node.error) {
        out_.Append(", \"error\": ");
        CJsonText::AppendString(out_, std::strerror(node.error));
    }
    out_.Append('}');
}
