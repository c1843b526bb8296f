#include "shell/background_comparison.h"

#include "dialogs/dir_progress_dlg.h"
#include "dialogs/progress_dlg.h"
#include "document/worker.h"

#include <QPointer>

struct CBackgroundComparison::RUN
{
    Done done;
    // The dialog starts the worker and ends once its job has returned; it is
    // destroyed before the worker it watches.
    std::unique_ptr<CWorker> worker;
    QPointer<CWorkerDialog> dialog;
    // Set by the job itself, so that a worker that never started is told
    // apart from one that was stopped.
    bool ran = false;
    // Another comparison was asked for: this one's outcome is not shown.
    bool dropped = false;
};

CBackgroundComparison::CBackgroundComparison(QWidget* window) : window_(window) {}

CBackgroundComparison::~CBackgroundComparison()
{
    waiting_.clear();
    if (running_) {
        delete running_->dialog;
        running_.reset();
    }
}

void CBackgroundComparison::Start(Kind kind, Job job, Done done, When when)
{
    WAITING waiting{kind, std::move(job), std::move(done)};
    if (!running_) {
        Begin(std::move(waiting));
        return;
    }
    if (when == When::Now) {
        running_->dropped = true;
        waiting_.clear();
        Stop();
    }
    waiting_.push_back(std::move(waiting));
}

void CBackgroundComparison::Stop()
{
    if (running_ && running_->dialog)
        running_->dialog->reject();
}

// The dialog is opened, not run in a loop of its own: the window's loop goes
// on, and the outcome arrives through the dialog's end.
void CBackgroundComparison::Begin(WAITING waiting)
{
    running_ = std::make_unique<RUN>();
    RUN& run = *running_;
    run.done = std::move(waiting.done);
    run.worker =
        std::make_unique<CWorker>([&run, job = std::move(waiting.job), this](std::stop_token stop) {
            job(stop, &sink_);
            run.ran = true;
        });
    if (waiting.kind == Kind::Files)
        run.dialog = new CProgressDlg(*run.worker, sink_, window_);
    else
        run.dialog = new CDirProgressDlg(*run.worker, sink_, window_);
    connect(run.dialog, &QDialog::finished, this, &CBackgroundComparison::Ended,
            Qt::QueuedConnection);
    run.dialog->open();
}

// Queued after the dialog's end, so that the dialog has returned from its
// own handling before it is destroyed; by then the worker's thread has ended.
void CBackgroundComparison::Ended()
{
    std::unique_ptr<RUN> run = std::move(running_);
    delete run->dialog;
    run->worker.reset();
    // The outcome is handed over before the next comparison starts, so that
    // the next works on what this one made.
    if (run->ran && !run->dropped)
        run->done();
    if (!running_ && !waiting_.empty()) {
        WAITING waiting = std::move(waiting_.front());
        waiting_.pop_front();
        Begin(std::move(waiting));
    }
    if (!Busy())
        emit Idle();
}
