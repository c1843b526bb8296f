#include "report/unified_report.h"

#include "app/output_buffer.h"
#include "document/diff_doc.h"
#include "engine/text_buf.h"
#include "presentation/block_partners.h"
#include "presentation/row_model.h"

#include <algorithm>
#include <set>

namespace {

// A line with the CR bytes the comparison leaves out and its LF: exactly the
// bytes it takes in the file. Empty for the place after a last line break,
// which is no line of its own.
std::string_view RawLine(const CDiffBuf* buffer, long long n)
{
    if (!buffer || buffer->type() != CDiffBuf::Text || n < 0 || n >= buffer->GetCount())
        return {};
    const auto& text = static_cast<const CTextBuf&>(*buffer);
    const char* data = text.data();
    const long long size = text.size();
    int length = 0;
    long long start = text.GetLine(static_cast<int>(n), &length) - data;
    long long end = start + length;
    while (start > 0 && data[start - 1] == '\r')
        --start;
    while (end < size && data[end] == '\r')
        ++end;
    if (end < size && data[end] == '\n')
        ++end;
    return {data + start, static_cast<std::size_t>(end - start)};
}

// "-12,3" as diff writes it: the count only when it is not 1; for no lines,
// the line before them.
std::string Range(char sign, long long before, long long count)
{
    std::string text(1, sign);
    text += std::to_string(count == 0 ? before : before + 1);
    if (count != 1) {
        text += ',';
        text += std::to_string(count);
    }
    return text;
}

} // namespace

CUnifiedReport::CUnifiedReport(COutputBuffer& out, int context)
    : out_(out), context_(std::max(context, 0))
{
}

void CUnifiedReport::Write(const CDiffDoc& doc, std::string_view firstName,
                           std::string_view secondName)
{
    const CFileComparison* comparison = doc.Comparison().get();
    if (!comparison || !comparison->IsPair())
        return;
    if (comparison->firstBuf()->type() == CDiffBuf::Binary) {
        if (comparison->verdict() == Verdict::Identical)
            return;
        out_.Append("Binary files ");
        out_.Append(firstName);
        out_.Append(" and ");
        out_.Append(secondName);
        out_.Append(" differ\n");
        return;
    }
    CBlockPartners partners;
    partners.Refresh(doc);
    const std::vector<LINE> lines = Lines(doc, partners);
    bool headerWritten = false;
    long long oldBefore = 0;
    long long newBefore = 0;
    std::size_t at = 0;
    while (at < lines.size()) {
        const auto change = std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(at),
                                         lines.end(), [](const LINE& l) { return l.sign != ' '; });
        if (change == lines.end())
            break;
        const auto first = static_cast<std::size_t>(change - lines.begin());
        const std::size_t begin = first - std::min<std::size_t>(first - at, context_);
        // The hunk goes on while the next change is no more than twice the
        // context away, so that hunks never share a context line.
        std::size_t end = first + 1;
        for (std::size_t i = first + 1; i < lines.size(); ++i) {
            if (lines[i].sign == ' ')
                continue;
            if (i - end > 2 * static_cast<std::size_t>(context_))
                break;
            end = i + 1;
        }
        end = std::min(lines.size(), end + context_);
        for (std::size_t i = at; i < begin; ++i) {
            oldBefore += lines[i].sign != '+';
            newBefore += lines[i].sign != '-';
        }
        if (!headerWritten) {
            out_.Append("--- ");
            out_.Append(firstName);
            out_.Append("\n+++ ");
            out_.Append(secondName);
            out_.Append('\n');
            headerWritten = true;
        }
        WriteHunk(doc, lines, begin, end, oldBefore, newBefore);
        for (std::size_t i = begin; i < end; ++i) {
            oldBefore += lines[i].sign != '+';
            newBefore += lines[i].sign != '-';
        }
        at = end;
    }
}

// The composite order lists each file's lines in that file's order, so
// walking it gives a valid edit of the first file into the second.
std::vector<CUnifiedReport::LINE> CUnifiedReport::Lines(const CDiffDoc& doc,
                                                        const CBlockPartners& partners) const
{
    const CRowModel rows(doc.Comparison(), {});
    const CDiffBuf* buffers[2] = {doc.firstBuf(), doc.secondBuf()};
    std::vector<LINE> lines;
    // Equal lines whose bytes differ, held until the next line that is the
    // same in both, so that their removals come before their additions.
    std::vector<LINE> removed;
    std::vector<LINE> added;
    const auto flush = [&] {
        lines.insert(lines.end(), removed.begin(), removed.end());
        lines.insert(lines.end(), added.begin(), added.end());
        removed.clear();
        added.clear();
    };
    const auto isLine = [&](int file, long long n) { return !RawLine(buffers[file], n).empty(); };
    for (const CRowModel::RUN& run : rows.Runs(0, rows.ContentLength())) {
        const DIFF_BLOCK& block = *run.block;
        if (block.IsCommon()) {
            for (long long i = 0; i < run.count; ++i) {
                const long long a = block.PosIn(0) + run.offset + i;
                const long long b = block.PosIn(1) + run.offset + i;
                if (RawLine(buffers[0], a) == RawLine(buffers[1], b)) {
                    flush();
                    if (isLine(0, a))
                        lines.push_back({' ', 0, a, 0});
                    continue;
                }
                if (isLine(0, a))
                    removed.push_back({'-', 0, a, 0});
                if (isLine(1, b))
                    added.push_back({'+', 1, b, 0});
            }
            continue;
        }
        flush();
        long long partnerLine = 0;
        if (block.kind == BlockKind::Moved) {
            if (const DIFF_BLOCK* partner = partners.PartnerOf(&block))
                partnerLine = static_cast<long long>(partner->pos()) + 1;
        }
        for (long long n = run.from; n < run.from + run.count; ++n) {
            if (isLine(run.file, n))
                lines.push_back({run.file == 0 ? '-' : '+', run.file, n, partnerLine});
        }
    }
    flush();
    return lines;
}

void CUnifiedReport::WriteHunk(const CDiffDoc& doc, const std::vector<LINE>& lines,
                               std::size_t begin, std::size_t end, long long oldBefore,
                               long long newBefore)
{
    long long oldCount = 0;
    long long newCount = 0;
    // Where the moved blocks of the hunk have their other halves.
    std::set<std::pair<char, long long>> moves;
    for (std::size_t i = begin; i < end; ++i) {
        oldCount += lines[i].sign != '+';
        newCount += lines[i].sign != '-';
        if (lines[i].movedPartner > 0)
            moves.emplace(lines[i].sign, lines[i].movedPartner);
    }
    out_.Append("@@ ");
    out_.Append(Range('-', oldBefore, oldCount));
    out_.Append(' ');
    out_.Append(Range('+', newBefore, newCount));
    out_.Append(" @@");
    const char* separator = " ";
    for (const auto& [sign, line] : moves) {
        out_.Append(separator);
        out_.Append(sign == '-' ? "moved to line " : "moved from line ");
        out_.Append(std::to_string(line));
        separator = "; ";
    }
    out_.Append('\n');
    const CDiffBuf* buffers[2] = {doc.firstBuf(), doc.secondBuf()};
    for (std::size_t i = begin; i < end; ++i)
        WriteLine(lines[i].sign, RawLine(buffers[lines[i].file], lines[i].line));
}

void CUnifiedReport::WriteLine(char sign, std::string_view raw)
{
    out_.Append(sign);
    out_.Append(raw);
    if (raw.empty() || raw.back() != '\n')
        out_.Append("\n\\ No newline at end of file\n");
}
