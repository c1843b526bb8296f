/*
 * Builds one HTML page for a comparison of two files: the page frame, the two paths, an options
 * line, a summary sentence, each message as a note, then the rows in composite order or side by
 * side. CHtmlPage writes the frame and the paragraphs and CHtmlListing writes the rows, both
 * appending to the same output buffer, so the order of calls is the order on the page and End has
 * to come after the listing. LeaveOutIdentical takes effect only when it is called before Write.
 */
#include "report/html_report.h"

#include "app/output_buffer.h"
#include "document/diff_doc.h"
#include "report/block_counts.h"
#include "report/html_listing.h"
#include "report/html_page.h"
#include "report/html_text.h"

#include <limits>

namespace {

std::string OnOff(bool flag)
{
    return flag ? "on" : "off";
}

} // namespace

CHtmlReport::CHtmlReport(COutputBuffer& out, const CAppearanceSettings& look, bool sideBySide)
    : out_(out), look_(look), sideBySide_(sideBySide)
{
}

std::string CHtmlReport::OptionsLine(const CDiffDoc& doc)
{
    // A document with no first buffer counts as text here, so its line names the text options.
    const bool binary = doc.firstBuf() && doc.firstBuf()->type() == CDiffBuf::Binary;
    const ComparisonSettings& settings = doc.settings;
    std::string line = binary ? "Compared byte by byte" : "Compared line by line";
    if (!binary) {
        line += "; ignore case ";
        line += OnOff(settings.ignoreCase);
        line += ", ignore blanks ";
        line += OnOff(settings.ignoreBlanks);
        // Named only when on, so that the line stays short for the usual run.
        if (settings.ignoreSpaceChange)
            line += ", ignore space change on";
        if (settings.ignoreTrailingSpace)
            line += ", ignore space at line end on";
    }
    line += "; block size ";
    // The block size and limit come from the binary or the text settings to match the mode, e.g. a
    // binary run with binBlockSize 8 and binLimit 100 ends "Compared byte by byte; block size 8,
    // limit 100".
    line += std::to_string(binary ? settings.binBlockSize : settings.txtBlockSize);
    line += ", limit ";
    line += std::to_string(binary ? settings.binLimit : settings.txtLimit);
    return line;
}

void CHtmlReport::Write(const CDiffDoc& doc, const std::string& firstPath,
                        const std::string& secondPath, const QStringList& messages)
{
    CHtmlPage page(out_, look_);
    page.Begin("Varnel: comparison of two files");
    page.WritePaths(firstPath, secondPath);
    page.WriteParagraph("options", OptionsLine(doc));
    const bool binary = doc.firstBuf() && doc.firstBuf()->type() == CDiffBuf::Binary;
    // The counts come from the shown list, allList, and the unit word follows the same binary test
    // as the options line.
    page.WriteParagraph("summary", CBlockCounts(doc.allList()).Sentence(binary ? "bytes" : "lines"));
    for (const QString& message : messages) {
        // Trimming and turning line feeds into spaces keeps each message on one line of its
        // paragraph, e.g. " a\nb\n" becomes "a b".
        QString line = message.trimmed();
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        page.WriteParagraph("note", line.toStdString());
    }
    // A page of one comparison is the whole comparison: no bound.
    CHtmlListing listing(out_, doc, look_, std::string(), std::numeric_limits<long long>::max());
    // The flag has to reach the listing before either Write call, since those calls produce the
    // rows.
    listing.LeaveOutIdentical(leaveOutIdentical_);
    if (sideBySide_)
        listing.WriteSideBySide(CHtmlText::Name(firstPath), CHtmlText::Name(secondPath));
    else
        listing.WriteComposite();
    // Closes body and html; it must follow the listing, which writes into the same buffer.
    page.End();
}
