// Ctrl-C during a long comparison stops it, as the window's Stop button does:
// the report of the preliminary result is still written, says that it is
// preliminary, and the status tells a script that the run was interrupted.
#include "report/interrupt_watch.h"
#include "report_fixture.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <thread>

namespace {

// Bytes drawn from a small alphabet by a fixed generator. Two such files,
// compared at block size 1, hold so many equally long runs that their
// comparison takes minutes: long enough to be interrupted on any machine.
std::string FewValuedBytes(std::size_t count, unsigned values, std::uint32_t seed)
{
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        seed = seed * 1664525U + 1013904223U;
        byte = static_cast<char>((seed >> 24) % values);
    }
    return bytes;
}

// Reads the terminal until text appears on it or the time is up; true when
// it appeared.
bool WaitForText(int fd, const std::string& text, std::chrono::seconds timeout)
{
    ::fcntl(fd, F_SETFL, O_NONBLOCK);
    std::string seen;
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        char chunk[256];
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got > 0) {
            seen.append(chunk, static_cast<std::size_t>(got));
            if (seen.find(text) != std::string::npos)
                return true;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    return false;
}

const char* const kStopped = "The comparison was stopped before it was complete: this is a "
                             "preliminary result with less detail.";

class Interrupt : public CReportFixture
{
};

} // namespace

TEST_F(Interrupt, CtrlCDuringAComparisonWritesAPreliminaryReport)
{
    Write("old", FewValuedBytes(48000, 4, 7));
    Write("new", FewValuedBytes(48000, 2, 8));
    int errMaster = -1;
    int errSlave = -1;
    ASSERT_TRUE(OpenRawTerminal(errMaster, errSlave));

    QProcess process;
    // Standard error on a terminal, so that the progress line shows when the
    // comparison is under way.
    Prepare(process, {"--report=json", "--block-size=1", "old", "new"}, [errSlave] {
        if (::dup2(errSlave, STDERR_FILENO) < 0)
            ::_exit(98);
    });
    process.start();
    ::close(errSlave);
    ASSERT_TRUE(process.waitForStarted());

    const bool comparing = WaitForText(errMaster, "Comparing...", std::chrono::seconds(60));
    if (comparing)
        ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    const bool finished = process.waitForFinished(60000);
    if (!finished)
        process.kill();
    process.waitForFinished();
    const std::string err = ReadWaiting(errMaster);
    ASSERT_TRUE(comparing) << "no progress line";
    ASSERT_TRUE(finished) << "varnel did not stop";

    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 130);
    EXPECT_NE(err.find(std::string("varnel: ") + kStopped + "\n"), std::string::npos) << err;
    const std::string out = process.readAllStandardOutput().toStdString();
    EXPECT_NE(out.find(std::string("\"messages\": [\"") + kStopped + "\"]"), std::string::npos)
        << out.substr(0, 2000);
    // The report is whole, down to its closing brace.
    EXPECT_EQ(out.substr(out.size() >= 2 ? out.size() - 2 : 0), "}\n");
}

namespace {

// Stands in for whatever SIGINT did before the watch was armed.
void FormerAction(int /*signalNumber*/) {}

} // namespace

// The watch inside the test program itself: a caught Ctrl-C is noted, not
// fatal, and only the first is caught; disarming puts back what SIGINT did
// before; an ignored SIGINT stays ignored, as a shell without job control
// leaves it for the commands it starts in the background.
TEST(InterruptWatch, CatchesOneCtrlCAndPutsTheFormerActionBack)
{
    const auto action = [] {
        struct sigaction now = {};
        ::sigaction(SIGINT, nullptr, &now);
        return now.sa_handler;
    };
    const auto original = ::signal(SIGINT, &FormerAction);
    {
        CInterruptWatch watch;
        watch.Arm();
        EXPECT_FALSE(watch.Interrupted());
        ASSERT_NE(action(), &FormerAction);
        ::raise(SIGINT);
        EXPECT_TRUE(watch.Interrupted());
        EXPECT_EQ(action(), SIG_DFL);
        watch.Disarm();
        EXPECT_EQ(action(), &FormerAction);
        EXPECT_TRUE(watch.Interrupted());
    }
    {
        CInterruptWatch watch;
        watch.Arm();
        EXPECT_FALSE(watch.Interrupted()) << "a new watch starts clear";
    }
    EXPECT_EQ(action(), &FormerAction) << "the destructor disarms";

    ::signal(SIGINT, SIG_IGN);
    {
        CInterruptWatch watch;
        watch.Arm();
        EXPECT_EQ(action(), SIG_IGN);
        ::raise(SIGINT);
        EXPECT_FALSE(watch.Interrupted());
    }
    EXPECT_EQ(action(), SIG_IGN);
    ::signal(SIGINT, original);
}
