#include "document/sync_user_seam.h"

#include "document/worker.h"

CSyncUserSeam::CSyncUserSeam(ProgressObserver observer, StopCheck stopCheck)
    : observer_(std::move(observer)), stopCheck_(std::move(stopCheck))
{
}

void CSyncUserSeam::ShowMessage(const QString& text)
{
    messages_.append(text);
}

CProgressSink* CSyncUserSeam::ProgressSink()
{
    return this;
}

void CSyncUserSeam::PostProgress(int permille)
{
    latest_ = permille;
}

// The calling thread sleeps until the job returns, waking only to pass the
// progress on to the observer and to ask whether to stop. A stop asked for
// before the start reaches the job at its first look at its stop token.
void CSyncUserSeam::RunComparison(CWorker& worker)
{
    latest_ = 0;
    stopped_ = false;
    StopIfAsked(worker);
    worker.RunAndWait(
        [this, &worker] {
            Observe();
            StopIfAsked(worker);
        },
        kObserverInterval);
}

void CSyncUserSeam::StopIfAsked(CWorker& worker)
{
    if (stopped_ || !stopCheck_ || !stopCheck_())
        return;
    stopped_ = true;
    worker.RequestStop();
}

void CSyncUserSeam::Observe() const
{
    if (observer_)
        observer_(latest_);
}
