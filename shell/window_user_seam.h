#pragma once

#include "dialogs/worker_dialog.h"
#include "directory/dir_user_seam.h"

class QWidget;

// The directory comparison's seam in the real window: classifications under
// the modal progress dialog, scanning under the wait cursor. Everything
// happens on the window's thread; only the progress sink is called from a
// worker, and it posts.
class CWindowUserSeam : public CDirUserSeam
{
public:
    // parent: the window the progress dialogs stand over.
    explicit CWindowUserSeam(QWidget* parent = nullptr);
    ~CWindowUserSeam() override;
    CWindowUserSeam(const CWindowUserSeam&) = delete;
    CWindowUserSeam& operator=(const CWindowUserSeam&) = delete;

    void SetParent(QWidget* parent) { parent_ = parent; }

    // Lives as long as the seam, so a job may take it before any dialog
    // exists; each run's dialog takes over its reports.
    CProgressSink* ProgressSink() override;

    void SetBusy(bool busy) override;
    void RunClassification(CWorker& worker) override;

private:
    QWidget* parent_;
    CWorkerDialog::Sink sink_;
    // The wait cursor is set once however often busy is repeated, so that it
    // is always restored.
    bool busy_ = false;
};
