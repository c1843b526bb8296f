#include "report/dir_text_report.h"

#include "app/output_buffer.h"
#include "app/visible_text.h"
#include "directory/dir_composite.h"
#include "directory/dir_node_list.h"
#include "report/dir_counts.h"

#include <string_view>

namespace {

// Per status, in the order of its numbers (Old, New, Modified, Normal,
// Renamed): the marker that starts a line and its colour on a terminal, red
// and green as for removed and added lines, yellow for what is in both but
// differs, cyan for what is in both under another name.
constexpr std::string_view kMarkers[] = {"- ", "+ ", "M ", "  ", "R "};
constexpr std::string_view kColors[] = {"\033[31m", "\033[32m", "\033[33m", "", "\033[36m"};
constexpr std::string_view kColorEnd = "\033[m";

std::size_t IndexOf(DirNodeStatus status)
{
    return static_cast<std::size_t>(status);
}

} // namespace

CDirTextReport::CDirTextReport(COutputBuffer& out, bool color, bool brief, bool terminal)
    : out_(out), color_(color), brief_(brief), terminal_(terminal)
{
}

void CDirTextReport::Write(const CDirNodeList& first, const CDirNodeList& second,
                           const std::vector<CMovesBetweenFiles::MOVE>* moves)
{
    const CDirComposite composite(first, second);
    for (const CDirComposite::ENTRY& entry : composite.Entries()) {
        if (!brief_ || entry.Node().status != DirNodeStatus::Normal)
            WriteEntry(entry.Node());
    }
    if (moves) {
        for (const CMovesBetweenFiles::MOVE& move : *moves)
            WriteMove(move);
    }
    WriteSummary(first, second);
}

void CDirTextReport::WriteEntry(const CDirNode& node)
{
    const bool colored = color_ && node.status != DirNodeStatus::Normal;
    if (colored)
        out_.Append(kColors[IndexOf(node.status)]);
    out_.Append(kMarkers[IndexOf(node.status)]);
    if (node.status == DirNodeStatus::Renamed && node.counterpart) {
        if (node.similarity >= 0) {
            out_.AppendNumber(node.similarity);
            out_.Append("% ");
        }
        WritePath(node);
        out_.Append(" -> ");
        WritePath(*node.counterpart);
    } else {
        WritePath(node);
    }
    if (node.onlyIgnored)
        out_.Append(" (no relevant differences)");
    if (colored)
        out_.Append(kColorEnd);
    out_.Append('\n');
}

// The markers of a file's moved lines, "<" where they left and ">" where they
// arrived, each with the lines' range.
void CDirTextReport::WriteMove(const CMovesBetweenFiles::MOVE& move)
{
    const auto place = [this](const std::string& path, int line, int count) {
        WriteName(path);
        out_.Append(':');
        out_.AppendNumber(line);
        out_.Append('-');
        out_.AppendNumber(line + count - 1);
    };
    out_.Append("< ");
    place(move.fromPath, move.fromLine, move.count);
    out_.Append(" > ");
    place(move.toPath, move.toLine, move.count);
    out_.Append('\n');
}

void CDirTextReport::WritePath(const CDirNode& node)
{
    WriteName(node.name);
    if (!node.isFile)
        out_.Append('/');
}

// A name is written as its bytes, except that on a terminal control bytes (a
// line feed above all) are escaped, so that every entry keeps to one line.
void CDirTextReport::WriteName(const std::string& name)
{
    if (!terminal_) {
        out_.Append(name);
        return;
    }
    CVisibleText::Append(out_, name, CVisibleText::EscapeTabs);
}

void CDirTextReport::WriteSummary(const CDirNodeList& first, const CDirNodeList& second)
{
    out_.Append(CDirCounts(first, second).Sentence());
    out_.Append('\n');
}
