#pragma once

#include "dialogs/worker_dialog.h"

#include <QObject>

#include <deque>
#include <functional>
#include <memory>
#include <stop_token>

class CProgressSink;
class QWidget;

// The window's comparisons of files and of trees, made on a worker thread
// while the window goes on drawing what it shows and answering the desktop.
// One runs at a time, under its progress dialog with its Stop; its outcome is
// handed over on the window's thread once the job has returned, never half
// made. Asked for another while one runs, it either stops the one running
// and drops its outcome and those of all that wait, or lets the new one wait
// its turn.
class CBackgroundComparison : public QObject
{
    Q_OBJECT

public:
    // Which progress dialog the comparison runs under.
    enum class Kind
    {
        Files,
        Directories,
    };
    // Makes the comparison and keeps its outcome where done finds it; it
    // reports to progress and ends soon once a stop is asked for.
    using Job = std::function<void(std::stop_token stop, CProgressSink* progress)>;
    // Called on the window's thread once the job has returned, unless its
    // outcome was dropped or the job never ran (no thread could be started).
    using Done = std::function<void()>;
    enum class When
    {
        // Instead of whatever runs or waits: a new pair the user chose.
        Now,
        // After whatever runs or waits: more work on what is shown.
        AfterOthers,
    };

    // window: what the progress dialog stands over.
    explicit CBackgroundComparison(QWidget* window);
    // Stops a comparison still running and waits for its thread.
    ~CBackgroundComparison() override;
    CBackgroundComparison(const CBackgroundComparison&) = delete;
    CBackgroundComparison& operator=(const CBackgroundComparison&) = delete;

    void Start(Kind kind, Job job, Done done, When when = When::Now);
    // A comparison runs or waits to run.
    bool Busy() const { return running_ != nullptr || !waiting_.empty(); }
    // As the dialog's Stop: the comparison running ends with what it has.
    void Stop();

signals:
    // After the last outcome was handed over, with nothing left to run.
    void Idle();

private:
    struct RUN;
    struct WAITING
    {
        Kind kind;
        Job job;
        Done done;
    };

    void Begin(WAITING waiting);
    void Ended();

    QWidget* window_;
    CWorkerDialog::Sink sink_;
    std::unique_ptr<RUN> running_;
    std::deque<WAITING> waiting_;
};
