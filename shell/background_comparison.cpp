#include "shell/background_comparison.h"

#include "dialogs/progress_dlg.h"
#include "document/worker.h"

#include <stop_token>

struct CBackgroundComparison::RUN
{
    Done done;
    FILE_OUTCOME outcome;
    std::atomic<bool> stop{false};
    // The dialog starts the worker and ends once its job has returned; it is
    // destroyed before the worker it watches.
    std::unique_ptr<CWorker> worker;
    QPointer<CProgressDlg> dialog;
    // Another comparison was asked for: this one's outcome is not shown.
    bool dropped = false;
};

CBackgroundComparison::CBackgroundComparison(QWidget* window) : window_(window) {}

CBackgroundComparison::~CBackgroundComparison()
{
    next_.reset();
    if (running_) {
        delete running_->dialog;
        running_.reset();
    }
}

void CBackgroundComparison::Start(Job job, Done done)
{
    WAITING waiting{std::move(job), std::move(done)};
    if (!running_) {
        Begin(std::move(waiting));
        return;
    }
    running_->dropped = true;
    next_ = std::move(waiting);
    Stop();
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
    run.worker = std::make_unique<CWorker>(
        [&run, job = std::move(waiting.job), this](std::stop_token token) {
            const std::stop_callback onStop(token, [&run] { run.stop = true; });
            run.outcome = job(run.stop, &sink_);
        });
    run.dialog = new CProgressDlg(*run.worker, sink_, window_);
    run.dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    connect(run.dialog, &QDialog::finished, this, &CBackgroundComparison::Ended,
            Qt::QueuedConnection);
    run.dialog->open();
}

// Queued after the dialog's end, so that the dialog has returned from its
// own handling before it is destroyed.
void CBackgroundComparison::Ended()
{
    std::unique_ptr<RUN> run = std::move(running_);
    delete run->dialog;
    run->worker.reset();
    if (next_) {
        WAITING waiting = std::move(*next_);
        next_.reset();
        Begin(std::move(waiting));
    }
    // A worker that could not start leaves no outcome: nothing was compared.
    const bool made = run->outcome.comparison || run->outcome.error;
    if (!run->dropped && made)
        run->done(std::move(run->outcome));
    if (!Busy())
        emit Idle();
}
