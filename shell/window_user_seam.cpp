/*
 * Carries the directory comparison's requests into the window. SetBusy switches the wait cursor,
 * and each classification runs under its own modal progress dialog. Every dialog is given the one
 * sink this seam owns.
 */
#include "shell/window_user_seam.h"

#include "dialogs/dir_progress_dlg.h"

#include <QApplication>

CWindowUserSeam::CWindowUserSeam(QWidget* parent) : parent_(parent) {}

CWindowUserSeam::~CWindowUserSeam()
{
    // A seam destroyed while busy still restores the cursor it set.
    SetBusy(false);
}

CProgressSink* CWindowUserSeam::ProgressSink()
{
    return &sink_;
}

void CWindowUserSeam::SetBusy(bool busy)
{
    // A repeated busy or idle call changes nothing, so the override cursor is pushed and popped
    // once each.
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void CWindowUserSeam::RunClassification(CWorker& worker)
{
    CDirProgressDlg dialog(worker, sink_, parent_);
    dialog.exec();
}
