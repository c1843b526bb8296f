#pragma once

#include <QToolBar>

#include "shell/frame_settings.h"

class CFrameSettings;
class QCheckBox;
class QComboBox;

// The bar under the menu with the view-mode lists: directory tree or list,
// composite or side by side, the sort order, the file layout and the overview
// check box. It shows the window's settings and tells what the user chose;
// the window decides what follows.
class CDialogBar : public QToolBar
{
    Q_OBJECT

public:
    explicit CDialogBar(const CFrameSettings& settings, QWidget* parent = nullptr);

    // Shows the settings without reporting them as choices. The directory
    // lists work while directories are shown, the file lists while two files
    // are.
    void Sync(const CFrameSettings& settings, bool dirsShown, int fileCount);

signals:
    void DirViewTypeChosen(DirPaneKind type);
    void DirViewModeChosen(DirLayout mode);
    void DirSortChosen(CDirComposite::Sort sort);
    void TxtViewModeChosen(FileLayout mode);
    void OverviewToggled();

private:
    // A list whose entries are the values of Choice in order.
    template<typename Choice>
    QComboBox* AddList(const QStringList& items, Choice current,
                       void (CDialogBar::*chosen)(Choice));

    QComboBox* dirViewTypeBox_ = nullptr;
    QComboBox* dirViewModeBox_ = nullptr;
    QComboBox* dirSortBox_ = nullptr;
    QComboBox* txtViewModeBox_ = nullptr;
    QCheckBox* overviewBox_ = nullptr;
};
