/*
 * Saves a report page to a file and reports the outcome as text. SavePage opens the path, hands an
 * output buffer on that descriptor to a writer callback, flushes it, closes the descriptor, and
 * returns the error text of the first of these steps that failed, or an empty string when all
 * succeeded. SaveFiles and SaveDirectories each wrap one report's Write in such a callback, so
 * every caller reads an empty result as success.
 */
#include "report/html_report_file.h"

#include "app/output_buffer.h"
#include "directory/dir_node_list.h"
#include "document/diff_doc.h"
#include "engine/diff_buf.h"
#include "report/dir_html_report.h"
#include "report/html_report.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace {

// Writes a page to path through write; the reason of the first failure, of
// opening, writing or closing, or nothing.
std::string SavePage(const std::string& path, const std::function<void(COutputBuffer&)>& write)
{
    // O_TRUNC replaces any earlier content of the file; the 0666 mode is narrowed by the process
    // umask; O_CLOEXEC keeps the descriptor out of programs started later.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return std::strerror(errno);
    std::string failure;
    {
        // The inner scope ends the buffer before the descriptor is closed.
        COutputBuffer out(fd);
        write(out);
        if (!out.Flush())
            failure = std::strerror(errno);
    }
    // A full disk may show only when the file is closed.
    if (::close(fd) != 0 && failure.empty())
        failure = std::strerror(errno);
    // Empty when opening, flushing and closing all succeeded.
    return failure;
}

} // namespace

std::string CHtmlReportFile::SaveFiles(const std::string& path, const CDiffDoc& doc,
                                       const CAppearanceSettings& look, bool sideBySide)
{
    // Write reads the paths of both buffers, so without two buffers this message is returned as
    // the failure and no file is created.
    if (!doc.firstBuf() || !doc.secondBuf())
        return "no comparison of two files is shown";
    return SavePage(path, [&](COutputBuffer& out) {
        // The message list is empty, so this page carries no notes.
        CHtmlReport(out, look, sideBySide)
            .Write(doc, doc.firstBuf()->path(), doc.secondBuf()->path(), {});
    });
}

std::string CHtmlReportFile::SaveDirectories(const std::string& path, const CDirNodeList& first,
                                             const CDirNodeList& second,
                                             const CAppearanceSettings& look,
                                             const ComparisonSettings& settings, bool sideBySide)
{
    return SavePage(path, [&](COutputBuffer& out) {
        // The directory report takes the comparison settings separately, because it compares no
        // single document.
        CDirHtmlReport(out, look, settings, sideBySide).Write(first, second);
    });
}
