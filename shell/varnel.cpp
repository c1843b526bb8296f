#include "app/command_line.h"
#include "app/exit_status.h"
#include "app/program_files.h"
#include "app/standard_streams.h"
#include "report/report_run.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A window needs a display: an X or Wayland session, or a platform chosen
// explicitly (such as offscreen).
bool DisplayAvailable()
{
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

// Hands over to the window program with the same arguments. A wrong number of
// paths is refused here; the two inputs are checked once, by the window
// program, which refuses them in the report's words before any window opens:
// a script or git sees one line and status 2 either way.
int OpenWindow(const CCommandLine& options, char* argv[])
{
    if (const std::string error = options.PathCountError(true); !error.empty())
        return CExitStatus::Fail(error);
    const std::string window = CProgramFiles::WindowProgram(CProgramFiles::OwnFolder());
    argv[0] = const_cast<char*>(window.c_str());
    ::execv(window.c_str(), argv);
    return CExitStatus::Fail("cannot start " + window, std::strerror(errno));
}

} // namespace

// "varnel OLD NEW" opens the window and returns when it closes, as git
// difftool expects; "varnel --report OLD NEW" prints the comparison instead.
int main(int argc, char* argv[])
{
    CStandardStreams::EnsureOpen();
    // Taken before Qt sees the command line: paths are bytes and must reach
    // the comparison unchanged.
    const std::vector<std::string> args(argv + 1, argv + argc);
    CCommandLine options;
    // A command line the report cannot read is answered by the report mode,
    // which names the fault on standard error.
    const bool parsed = options.Parse(args);
    const bool report = !parsed || options.reportRequested || options.help || options.version;
    if (!report && DisplayAvailable())
        return OpenWindow(options, argv);
    if (!report)
        std::fprintf(stderr, "varnel: no display available; printing the report instead\n");
    QCoreApplication app(argc, argv);
    return CReportRun().Run(options, parsed);
}
