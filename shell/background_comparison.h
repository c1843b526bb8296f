#pragma once

#include "dialogs/worker_dialog.h"
#include "document/file_comparer.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class CProgressDlg;
class CWorker;
class QWidget;

// The window's file comparisons, made on a worker thread while the window
// goes on drawing what it shows and answering the desktop. One runs at a
// time, under the progress dialog with its Stop; its outcome is handed over
// on the window's thread once the job has returned, never half made. Asked
// for another while one runs, it stops the one running, drops its outcome
// and then starts the new one.
class CBackgroundComparison : public QObject
{
    Q_OBJECT

public:
    // Makes the comparison; it reports to progress and ends soon once stop is
    // set, with a preliminary comparison.
    using Job = std::function<FILE_OUTCOME(const std::atomic<bool>& stop, CProgressSink* progress)>;
    using Done = std::function<void(FILE_OUTCOME outcome)>;

    // window: what the progress dialog stands over.
    explicit CBackgroundComparison(QWidget* window);
    // Stops a comparison still running and waits for its thread.
    ~CBackgroundComparison() override;
    CBackgroundComparison(const CBackgroundComparison&) = delete;
    CBackgroundComparison& operator=(const CBackgroundComparison&) = delete;

    void Start(Job job, Done done);
    // A comparison runs or waits to run.
    bool Busy() const { return running_ != nullptr || next_.has_value(); }
    // As the dialog's Stop: the comparison running ends with what it has.
    void Stop();

signals:
    // After the last outcome was handed over, with nothing left to run.
    void Idle();

private:
    struct RUN;
    struct WAITING
    {
        Job job;
        Done done;
    };

    void Begin(WAITING waiting);
    void Ended();

    QWidget* window_;
    CWorkerDialog::Sink sink_;
    std::unique_ptr<RUN> running_;
    std::optional<WAITING> next_;
};
