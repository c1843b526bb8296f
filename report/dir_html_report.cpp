#include "report/dir_html_report.h"

#include "app/output_buffer.h"
#include "directory/dir_composite.h"
#include "directory/dir_node_list.h"
#include "directory/name_filter.h"
#include "document/comparison_messages.h"
#include "document/diff_doc.h"
#include "presentation/aligned_grid.h"
#include "presentation/appearance_settings.h"
#include "report/block_counts.h"
#include "report/dir_counts.h"
#include "report/html_listing.h"
#include "report/html_page.h"
#include "report/html_report.h"
#include "report/html_text.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {

// Per status, in the order of its numbers (Old, New, Modified, Normal,
// Renamed).
constexpr std::string_view kStatusTexts[] = {"only in old", "only in new", "modified", "identical",
                                             "renamed"};

std::size_t IndexOf(DirNodeStatus status)
{
    return static_cast<std::size_t>(status);
}

int DepthOf(const std::string& name)
{
    return static_cast<int>(std::count(name.begin(), name.end(), '/'));
}

std::string LastPart(const std::string& name)
{
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string FailureNote(const INPUT_ERROR& error)
{
    return "Could not be compared: " + CComparisonMessages::For(error).trimmed().toStdString();
}

long long SizeOf(const std::string& path)
{
    struct stat info
    {
    };
    return ::stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

} // namespace

// One modified file pair of the page, from the plan to its section.
struct CDirHtmlReport::SECTION
{
    const CDirNode* node = nullptr;
    // Why the pair is not shown; empty when it is.
    std::string left;
    // The comparison, while it is kept.
    std::unique_ptr<CDiffDoc> doc;
    long long bytes = 0;
    // The rows of its listing: of differences, and of identical content.
    long long differentRows = 0;
    long long identicalRows = 0;
    // What the plan gives it of each.
    long long shownDifferent = 0;
    long long shownIdentical = 0;
};

CDirHtmlReport::CDirHtmlReport(COutputBuffer& out, const CAppearanceSettings& look,
                               const ComparisonSettings& settings, bool sideBySide, bool brief)
    : out_(out), look_(look), settings_(settings), sideBySide_(sideBySide), brief_(brief)
{
}

CDirHtmlReport::~CDirHtmlReport() = default;

void CDirHtmlReport::Write(const CDirNodeList& first, const CDirNodeList& second,
                           const std::vector<CMovesBetweenFiles::MOVE>* moves)
{
    CHtmlPage page(out_, look_);
    page.Begin("Varnel: comparison of two directories");
    page.WritePaths(first.rootPath, second.rootPath);
    const std::vector<std::string> patterns = CNameFilter::UserPatterns(settings_);
    if (!patterns.empty())
        page.WriteParagraph("options", "Left out: " + CNameFilter::Join(patterns));
    if (brief_)
        page.WriteParagraph("options", "Identical entries are not listed.");
    page.WriteParagraph("summary", CDirCounts(first, second).Sentence());
    PlanSections(first, second);
    WriteTree(first, second);
    if (moves)
        WriteMoves(*moves);
    out_.Append("<h2>Modified files</h2>\n");
    for (std::size_t i = 0; i < sections_.size(); ++i)
        WriteSection(page, first, second, sections_[i], static_cast<int>(i));
    if (sections_.empty())
        page.WriteParagraph("note", "No file differs.");
    page.End();
}

// The rows are given out in two rounds: every section's differences in turn,
// then what is left to their identical lines, again in turn.
void CDirHtmlReport::PlanSections(const CDirNodeList& first, const CDirNodeList& second)
{
    sections_.clear();
    const CDirComposite composite(first, second);
    for (const CDirComposite::ENTRY& entry : composite.Entries()) {
        if (HasSection(entry.Node())) {
            sections_.emplace_back();
            sections_.back().node = &entry.Node();
        }
    }
    long long kept = 0;
    for (SECTION& section : sections_) {
        Compare(first, second, section);
        if (!section.doc)
            continue;
        CountRows(section);
        if (kept + section.bytes <= kMostKeptBytes) {
            kept += section.bytes;
        } else {
            section.doc.reset();
        }
    }
    long long rows = kMostPageRows;
    for (SECTION& section : sections_) {
        if (!section.left.empty())
            continue;
        section.shownDifferent = std::min({section.differentRows, kMostFileRows, rows});
        rows -= section.shownDifferent;
        if (section.differentRows > 0 && section.shownDifferent == 0)
            section.left = "Not shown: the page holds as many rows as it can already.";
    }
    for (SECTION& section : sections_) {
        if (!section.left.empty())
            continue;
        section.shownIdentical =
            std::min({section.identicalRows, kMostFileRows - section.shownDifferent, rows});
        rows -= section.shownIdentical;
    }
}

void CDirHtmlReport::Compare(const CDirNodeList& first, const CDirNodeList& second,
                             SECTION& section) const
{
    // A pair is named by its first tree's node.
    const std::string firstPath = first.FullPath(*section.node);
    const std::string secondPath = second.FullPath(*section.node->counterpart);
    const long long firstSize = SizeOf(firstPath);
    const long long secondSize = SizeOf(secondPath);
    if (std::max(firstSize, secondSize) > kMostFileBytes) {
        section.left = "Not shown: the files are larger than 4 MiB; compare them on their own.";
        return;
    }
    section.bytes = std::max(firstSize, 0LL) + std::max(secondSize, 0LL);
    section.doc = std::make_unique<CDiffDoc>();
    section.doc->settings = settings_;
    if (!section.doc->RunFileComparison(firstPath, secondPath)) {
        section.left = FailureNote(*section.doc->LastError());
        section.doc.reset();
    }
}

// Counted as the listing lays the rows out: the rows of the grid both files
// share side by side, else the one composite table.
void CDirHtmlReport::CountRows(SECTION& section) const
{
    const CDiffDoc& doc = *section.doc;
    const bool binary = doc.firstBuf()->type() == CDiffBuf::Binary;
    const long long perRow = std::max(look_.ShownBytesPerRow(), 1);
    const auto add = [&](long long length, bool common) {
        const long long rows = binary ? (length + perRow - 1) / perRow : length;
        (common ? section.identicalRows : section.differentRows) += rows;
    };
    if (sideBySide_ && doc.Comparison() && doc.Comparison()->IsPair()) {
        const CAlignedGrid grid(*doc.Comparison(), doc.settings.ignoreCase);
        for (const CAlignedGrid::SEGMENT& segment : grid.Segments())
            add(segment.count, segment.block[0] && segment.block[0]->IsCommon());
        return;
    }
    for (const DIFF_BLOCK* block : doc.allList().Blocks())
        add(block->length, block->IsCommon());
}

bool CDirHtmlReport::HasSection(const CDirNode& node)
{
    const bool changed = node.status == DirNodeStatus::Modified ||
                         (node.status == DirNodeStatus::Renamed && node.similarity < 100);
    return node.isFile && changed && node.counterpart && node.kind == DirFileKind::Regular &&
           node.counterpart->kind == DirFileKind::Regular && node.error == 0 &&
           node.counterpart->error == 0;
}

std::string CDirHtmlReport::SectionId(int section)
{
    std::string id = "file-";
    id += std::to_string(section);
    return id;
}

void CDirHtmlReport::WriteTree(const CDirNodeList& first, const CDirNodeList& second)
{
    out_.Append("<table class=\"tree\">\n");
    const CDirComposite composite(first, second);
    int section = 0;
    for (const CDirComposite::ENTRY& entry : composite.Entries()) {
        const CDirNode& node = entry.Node();
        if (brief_ && node.status == DirNodeStatus::Normal)
            continue;
        WriteEntry(node, HasSection(node) ? section++ : -1);
    }
    out_.Append("</table>\n");
}

// One row: the icon and name indented by the entry's depth, its status, and
// for a modified file a link to its section. A renamed entry names its new
// path after its own, and a renamed file says how alike the two are.
void CDirHtmlReport::WriteEntry(const CDirNode& node, int section)
{
    std::string row = "<tr><td class=\"name\" style=\"padding-left: ";
    row += std::to_string(DepthOf(node.name) * 2);
    row += "ch\"><span class=\"icon s";
    row += std::to_string(IndexOf(node.status));
    row += node.isFile ? "\"></span>" : " dir\"></span>";
    if (section >= 0) {
        row += "<a href=\"#";
        row += SectionId(section);
        row += "\">";
    }
    row += CHtmlText::Name(LastPart(node.name));
    if (!node.isFile)
        row += '/';
    if (section >= 0)
        row += "</a>";
    if (node.status == DirNodeStatus::Renamed && node.counterpart) {
        row += " \xE2\x86\x92 ";
        row += CHtmlText::Name(node.counterpart->name);
        if (!node.isFile)
            row += '/';
    }
    row += "</td><td class=\"status\">";
    row += node.onlyIgnored ? std::string_view("no relevant differences")
                            : kStatusTexts[IndexOf(node.status)];
    if (node.status == DirNodeStatus::Renamed && node.isFile && node.similarity >= 0) {
        row += ", ";
        row += std::to_string(node.similarity);
        row += "% alike";
    }
    const int error = node.error ? node.error : node.counterpart ? node.counterpart->error : 0;
    if (error) {
        row += ", could not be read: ";
        row += CHtmlText::Escaped(std::strerror(error));
    }
    row += "</td></tr>\n";
    out_.Append(row);
}

void CDirHtmlReport::WriteMoves(const std::vector<CMovesBetweenFiles::MOVE>& moves)
{
    out_.Append("<h2>Blocks moved between files</h2>\n");
    if (moves.empty()) {
        out_.Append("<p class=\"note\">No block moved from one file to another.</p>\n");
        return;
    }
    out_.Append("<table class=\"moves\">\n");
    for (const CMovesBetweenFiles::MOVE& move : moves) {
        std::string row = "<tr><td>";
        row += MoveEnd(move.fromPath, move.fromLine, move.count, true);
        row += "</td><td>\xE2\x86\x92</td><td>";
        row += MoveEnd(move.toPath, move.toLine, move.count, false);
        row += "</td></tr>\n";
        out_.Append(row);
    }
    out_.Append("</table>\n");
}

// "a.py, lines 12-20", the path a link to the file's section when the file
// has one: a section is named by its pair's first-tree node.
std::string CDirHtmlReport::MoveEnd(const std::string& path, int line, int count,
                                    bool inFirst) const
{
    int found = -1;
    for (std::size_t i = 0; i < sections_.size() && found < 0; ++i) {
        const CDirNode* node = sections_[i].node;
        const CDirNode* own = inFirst ? node : node->counterpart;
        if (own && own->name == path)
            found = static_cast<int>(i);
    }
    std::string text;
    if (found >= 0) {
        text += "<a href=\"#";
        text += SectionId(found);
        text += "\">";
    }
    text += CHtmlText::Name(path);
    if (found >= 0)
        text += "</a>";
    text += ", lines ";
    text += std::to_string(line);
    text += "\xE2\x80\x93";
    text += std::to_string(line + count - 1);
    return text;
}

// The summary line names the file and, once it is compared, its counts, so
// that the closed sections already say how much each file changed.
void CDirHtmlReport::WriteSection(CHtmlPage& page, const CDirNodeList& first,
                                  const CDirNodeList& second, SECTION& section, int index)
{
    // A comparison that was not kept is made again now.
    if (section.left.empty() && !section.doc)
        Compare(first, second, section);
    out_.Append("<details id=\"");
    out_.Append(SectionId(index));
    out_.Append("\"><summary>");
    out_.Append(CHtmlText::Name(section.node->name));
    if (section.node->status == DirNodeStatus::Renamed) {
        out_.Append(" \xE2\x86\x92 ");
        out_.Append(CHtmlText::Name(section.node->counterpart->name));
    }
    const CDiffDoc* doc = section.left.empty() ? section.doc.get() : nullptr;
    if (doc) {
        const bool binary = doc->firstBuf()->type() == CDiffBuf::Binary;
        out_.Append(" \xE2\x80\x94 ");
        out_.Append(CBlockCounts(doc->allList()).Sentence(binary ? "bytes" : "lines"));
    }
    out_.Append("</summary>\n");
    if (!doc) {
        page.WriteParagraph("note", section.left);
    } else {
        page.WriteParagraph("note", CHtmlReport::OptionsLine(*doc));
        WriteListing(*doc, section, index);
    }
    out_.Append("</details>\n");
    section.doc.reset();
}

void CDirHtmlReport::WriteListing(const CDiffDoc& doc, const SECTION& section, int index)
{
    std::string anchors = SectionId(index);
    anchors += '-';
    CHtmlListing listing(out_, doc, look_, anchors,
                         section.shownDifferent + section.shownIdentical);
    listing.SetMostIdenticalRows(section.shownIdentical);
    // --brief leaves out identical lines of a modified file as it leaves out
    // identical entries of the tree.
    listing.LeaveOutIdentical(brief_);
    if (sideBySide_)
        listing.WriteSideBySide("Old", "New");
    else
        listing.WriteComposite();
}
