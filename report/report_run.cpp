#include "report/report_run.h"

#include "app/exit_status.h"
#include "app/output_buffer.h"
#include "document/comparison_messages.h"
#include "document/diff_doc.h"
#include "document/input_check.h"
#include "document/waiting_run.h"
#include "presentation/appearance_settings.h"
#include "report/dir_report_run.h"
#include "report/html_report.h"
#include "report/interrupt_watch.h"
#include "report/json_report.h"
#include "report/progress_line.h"
#include "report/text_report.h"
#include "report/unified_report.h"

#include <cerrno>
#include <unistd.h>

namespace {

const char* const kStoppedMessage =
    "The comparison was stopped before it was complete: this is a preliminary result "
    "with less detail.";

// Help and version text: when it cannot be written (standard output closed,
// a full disk) the run fails as a report that cannot be written does.
int WriteToStdout(const std::string& text)
{
    COutputBuffer out(STDOUT_FILENO);
    out.Append(text);
    if (!out.Flush())
        return CExitStatus::FailedToWrite(errno);
    return CExitStatus::Same;
}

} // namespace

int CReportRun::Run(const std::vector<std::string>& args)
{
    CCommandLine options;
    const bool parsed = options.Parse(args);
    return Run(options, parsed);
}

int CReportRun::Run(const CCommandLine& options, bool parsed)
{
    if (!parsed)
        return CExitStatus::Fail(options.Error());
    if (options.help)
        return WriteToStdout(CCommandLine::Usage());
    if (options.version)
        return WriteToStdout(VARNEL_VERSION_TEXT "\n");
    if (const std::string error = options.PathCountError(false); !error.empty())
        return CExitStatus::Fail(error);
    return Compare(options);
}

int CReportRun::Compare(const CCommandLine& options)
{
    const CInputCheck inputs = CInputCheck::Check(options.paths[0], options.paths[1]);
    if (inputs.kind() == CInputCheck::Unusable)
        return CExitStatus::Fail(inputs.message(), inputs.detail());
    if (inputs.kind() == CInputCheck::Directories)
        return CDirReportRun().Run(options);

    CProgressLine progress(::isatty(STDERR_FILENO) != 0);
    // Ctrl-C is watched from the start of the comparison, not while the files
    // are read: a pipe that never ends can still be broken off with one.
    CInterruptWatch interrupt;
    CWaitingRun run([&progress](int permille) { progress.Show(permille); },
                    [&interrupt] {
                        interrupt.Arm();
                        return interrupt.Interrupted();
                    });
    CDiffDoc doc;
    doc.settings.Load();
    // The options of this run replace the stored settings in the document
    // only; they are never saved here, so the store keeps what the window
    // wrote.
    options.ApplyOverrides(doc.settings);
    doc.AcceptStreamInputs(inputs.first(), inputs.second());
    const CFileComparer comparer = doc.Comparer();
    FILE_OUTCOME outcome;
    run.Run([&](const std::atomic<bool>& stop, CProgressSink* sink) {
        outcome = comparer.Compare(inputs.first(), inputs.second(), stop, sink);
    });
    interrupt.Disarm();
    progress.Clear();
    if (!doc.Take(std::move(outcome)))
        return CExitStatus::Fail(CComparisonMessages::For(*doc.LastError()).trimmed().toStdString(),
                                 doc.LastError()->reason);
    const CFileComparison& comparison = *doc.Comparison();
    QStringList messages = CComparisonMessages::After(comparison);
    const bool stopped = comparison.IsPreliminary();
    if (stopped)
        messages.append(QString::fromLatin1(kStoppedMessage));

    const bool identical = comparison.verdict() == Verdict::Identical;
    COutputBuffer out(STDOUT_FILENO);
    if (options.format == CCommandLine::Format::Json) {
        CJsonReport(out, options.brief).Write(doc, messages, identical);
    } else if (options.format == CCommandLine::Format::Unified) {
        // Nothing but the diff, so that patch and git apply take it whole;
        // the status still says what the comparison found.
        CUnifiedReport(out, options.unifiedContext)
            .Write(doc, comparison.firstBuf()->path(), comparison.secondBuf()->path());
    } else if (options.format == CCommandLine::Format::Html) {
        // The page shows the comparison in the colours the window uses.
        CAppearanceSettings look;
        look.Load();
        CHtmlReport page(out, look, options.layout == CCommandLine::Layout::SideBySide);
        page.LeaveOutIdentical(options.brief);
        page.Write(doc, options.paths[0], options.paths[1], messages);
    } else {
        CTextReport report(out, options.UseColor(), options.brief, ::isatty(STDOUT_FILENO) != 0);
        report.ShowLineNumbers(options.lineNumbers);
        report.Write(doc, messages);
    }
    if (!out.Flush())
        return CExitStatus::FailedToWrite(errno);
    // A preliminary result may show differences that a complete one would
    // not (content left unmatched where the comparison stopped), so its
    // status must not read as the comparison's verdict.
    if (stopped)
        return CExitStatus::Stop(kStoppedMessage);
    return comparison.verdict() == Verdict::Different ? CExitStatus::Different : CExitStatus::Same;
}
