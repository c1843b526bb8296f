#include "report/text_report.h"

#include "app/output_buffer.h"
#include "app/visible_text.h"
#include "document/diff_doc.h"
#include "report/block_counts.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Per content kind, in the order of ContentKind: the marker that starts each
// row and the colour a terminal shows it in (as git and diff colour theirs).
constexpr std::array<std::string_view, kContentKindCount> kMarkers = {"  ", "+ ", "- ", "> ", "< "};
constexpr std::string_view kFaint = "\033[2m";
constexpr std::array<std::string_view, kContentKindCount> kColors = {"", "\033[32m", "\033[31m",
                                                                     "\033[36m", "\033[35m"};
constexpr std::string_view kColorEnd = "\033[m";

// Bytes per hex row; a row never holds bytes of two blocks.
constexpr int kBytesPerRow = 16;
constexpr char kHexDigits[] = "0123456789abcdef";

char Printable(unsigned char byte)
{
    return byte >= 0x20 && byte < 0x7f ? static_cast<char>(byte) : '.';
}

std::string_view ElementName(const CDiffDoc& doc)
{
    return doc.firstBuf()->type() == CDiffBuf::Binary ? "bytes" : "lines";
}

} // namespace

CTextReport::CTextReport(COutputBuffer& out, bool color, bool brief, bool terminal)
    : out_(out), color_(color), brief_(brief), terminal_(terminal)
{
}

void CTextReport::Write(const CDiffDoc& doc, const QStringList& messages)
{
    WriteHeader(doc);
    const CRowModel rows(doc.Comparison(), {});
    numberWidth_ = static_cast<int>(
        std::to_string(std::max(doc.firstBuf()->GetCount(), doc.secondBuf()->GetCount())).size());
    for (const CRowModel::RUN& run : rows.Runs(0, rows.ContentLength()))
        WriteRun(rows, run);
    WriteSummary(doc);
    WriteMessages(messages);
}

// Common content is listed once, from the first file; any other content from
// the file it lies in. A hex row never holds bytes of two blocks.
void CTextReport::WriteRun(const CRowModel& rows, const CRowModel::RUN& run)
{
    if (brief_ && run.kind == ContentKind::Normal)
        return;
    if (!rows.IsHex()) {
        for (long long i = 0; i < run.count; ++i) {
            if (lineNumbers_)
                WriteLineNumbers(run, run.first + i);
            BeginRow(run.kind, run.unimportant);
            WriteLineText(rows.Line(run.file, run.from + i));
            EndRow();
        }
        return;
    }
    for (long long offset = run.from; offset < run.from + run.count; offset += kBytesPerRow) {
        const int count =
            static_cast<int>(std::min<long long>(kBytesPerRow, run.from + run.count - offset));
        BeginRow(run.kind);
        if (const unsigned char* bytes = rows.BytesOf(run.file, offset, count))
            WriteHexRow(bytes, offset, count);
        EndRow();
    }
}

// The two files' names as diff -u and git name them, so that the reports of
// many pairs (git difftool --extcmd) can be told apart.
void CTextReport::WriteHeader(const CDiffDoc& doc)
{
    out_.Append("--- ");
    WriteName(doc.firstBuf()->path());
    out_.Append("\n+++ ");
    WriteName(doc.secondBuf()->path());
    out_.Append('\n');
}

// On a terminal a name's control bytes are escaped, so that it keeps to its
// line and cannot turn the terminal's text around.
void CTextReport::WriteName(const std::string& name)
{
    if (terminal_)
        CVisibleText::Append(out_, name, CVisibleText::EscapeTabs);
    else
        out_.Append(name);
}

void CTextReport::WriteLineNumbers(const CRowModel::RUN& run, long long pos)
{
    for (int side = 0; side < 2; ++side) {
        const std::string number =
            run.HasNumber(side, -1) ? std::to_string(run.NumberAt(side, pos)) : std::string();
        out_.Append(std::string(static_cast<std::size_t>(numberWidth_) - number.size(), ' '));
        out_.Append(number);
        out_.Append(' ');
    }
}

// A text line holds no control byte but tab and CR (anything else makes the
// file binary); a CR inside a line would send a terminal's cursor back over
// the marker, so there it is escaped, as are the bidirectional controls that
// would turn the row around. Tabs indent and stay.
void CTextReport::WriteLineText(std::string_view line)
{
    if (terminal_)
        CVisibleText::Append(out_, line, CVisibleText::KeepTabs);
    else
        out_.Append(line);
}

// One row: the offset in the file, the bytes in hex in two groups of eight,
// then the bytes as characters, a dot standing for any that cannot be printed.
void CTextReport::WriteHexRow(const unsigned char* bytes, long long offset, int count)
{
    char row[8 + 2 + kBytesPerRow * 3 + 1 + 2 + kBytesPerRow + 1];
    char* p = row;
    for (int shift = 28; shift >= 0; shift -= 4)
        *p++ = kHexDigits[(static_cast<unsigned>(offset) >> shift) & 0xf];
    *p++ = ' ';
    *p++ = ' ';
    for (int i = 0; i < kBytesPerRow; ++i) {
        if (i == kBytesPerRow / 2)
            *p++ = ' ';
        *p++ = i < count ? kHexDigits[bytes[i] >> 4] : ' ';
        *p++ = i < count ? kHexDigits[bytes[i] & 0xf] : ' ';
        *p++ = ' ';
    }
    *p++ = ' ';
    *p++ = '|';
    for (int i = 0; i < count; ++i)
        *p++ = Printable(bytes[i]);
    *p++ = '|';
    out_.Append(std::string_view(row, static_cast<std::size_t>(p - row)));
}

// An unimportant change keeps its colour, faint, as the window dims it.
void CTextReport::BeginRow(ContentKind kind, bool unimportant)
{
    const auto index = static_cast<std::size_t>(kind);
    if (color_ && kind != ContentKind::Normal) {
        out_.Append(kColors[index]);
        if (unimportant)
            out_.Append(kFaint);
        rowColored_ = true;
    }
    out_.Append(kMarkers[index]);
}

void CTextReport::EndRow()
{
    if (rowColored_)
        out_.Append(kColorEnd);
    rowColored_ = false;
    out_.Append('\n');
}

void CTextReport::WriteSummary(const CDiffDoc& doc)
{
    out_.Append(CBlockCounts(doc.allList()).Sentence(ElementName(doc)));
    out_.Append('\n');
}

// The window shows some messages on two lines; here each keeps to one line, so
// that a script can tell them from each other.
void CTextReport::WriteMessages(const QStringList& messages)
{
    for (const QString& message : messages) {
        QString line = message.trimmed();
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const std::string text = line.toStdString();
        out_.Append(terminal_ ? CVisibleText::Escaped(text) : text);
        out_.Append('\n');
    }
}
