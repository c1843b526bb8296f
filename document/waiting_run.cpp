#include "document/waiting_run.h"

#include "document/worker.h"

#include <stop_token>

CWaitingRun::CWaitingRun(ProgressObserver observer, StopCheck stopCheck)
    : observer_(std::move(observer)), stopCheck_(std::move(stopCheck))
{
}

void CWaitingRun::PostProgress(int permille)
{
    latest_ = permille;
}

// The calling thread sleeps until the job returns, waking only to pass the
// progress on to the observer and to ask whether to stop. A stop asked for
// before the start reaches the job at its first look at its flag.
void CWaitingRun::Run(const Job& job)
{
    latest_ = 0;
    stopped_ = false;
    stop_ = false;
    StopIfAsked();
    CWorker worker([this, &job](std::stop_token) { job(stop_, this); });
    const bool ran = worker.RunAndWait(
        [this] {
            Observe();
            StopIfAsked();
        },
        kObserverInterval);
    // Without a thread of its own the job still runs, only without progress.
    if (!ran)
        job(stop_, this);
}

void CWaitingRun::StopIfAsked()
{
    if (stopped_ || !stopCheck_ || !stopCheck_())
        return;
    stopped_ = true;
    stop_ = true;
}

void CWaitingRun::Observe() const
{
    if (observer_)
        observer_(latest_);
}
