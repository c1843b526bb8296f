#include "report/interrupt_watch.h"

namespace {

// Written by the signal handler, so a lock-free type that a handler may set.
volatile std::sig_atomic_t interrupted = 0;

} // namespace

CInterruptWatch::~CInterruptWatch()
{
    Disarm();
}

void CInterruptWatch::Arm()
{
    if (armed_)
        return;
    interrupted = 0;
    struct sigaction current = {};
    if (::sigaction(SIGINT, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
        return;
    struct sigaction watch = {};
    watch.sa_handler = &CInterruptWatch::OnInterrupt;
    sigemptyset(&watch.sa_mask);
    // Once caught, SIGINT is back to its default: a second Ctrl-C is not
    // held up by a comparison that is slow to stop. SA_RESTART keeps a read
    // or write in progress from failing halfway.
    watch.sa_flags = SA_RESETHAND | SA_RESTART;
    armed_ = ::sigaction(SIGINT, &watch, &before_) == 0;
}

void CInterruptWatch::Disarm()
{
    if (!armed_)
        return;
    ::sigaction(SIGINT, &before_, nullptr);
    armed_ = false;
}

bool CInterruptWatch::Interrupted() const
{
    return interrupted != 0;
}

void CInterruptWatch::OnInterrupt(int /*signalNumber*/)
{
    interrupted = 1;
}
