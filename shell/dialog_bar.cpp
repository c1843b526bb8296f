/*
 * Builds the window's tool bar from its settings: four lists and a check box, each reporting the
 * user's choice through a signal of its own. AddList ties each list row to the enum value with the
 * same number, so the items of a list must follow the order of its enum. Sync later moves the
 * widgets to new settings and turns them on or off, with their signals blocked so that these
 * changes are not taken for choices.
 */
#include "shell/dialog_bar.h"

#include "shell/frame_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

CDialogBar::CDialogBar(const CFrameSettings& settings, QWidget* parent)
    : QToolBar(tr("Tool Bar"), parent)
{
    setObjectName(QStringLiteral("dialogBar"));
    setMovable(false);
    dirViewTypeBox_ = AddList({tr("Directory Tree"), tr("Directory List")}, settings.dirViewType,
                              &CDialogBar::DirViewTypeChosen);
    dirViewModeBox_ = AddList({tr("Composite Directory"), tr("Directories Side by Side")},
                              settings.dirViewMode, &CDialogBar::DirViewModeChosen);
    dirSortBox_ = AddList({tr("Sort by Name"), tr("Sort by Status")}, settings.dirSort,
                          &CDialogBar::DirSortChosen);
    txtViewModeBox_ = AddList({tr("Composite File"), tr("Files Side by Side"), tr("Files Aligned")},
                              settings.txtViewMode, &CDialogBar::TxtViewModeChosen);
    overviewBox_ = new QCheckBox(tr("File Overview"), this);
    overviewBox_->setChecked(settings.txtOverview);
    overviewBox_->setFocusPolicy(Qt::NoFocus);
    addWidget(overviewBox_);

    connect(overviewBox_, &QCheckBox::clicked, this, [this] { emit OverviewToggled(); });
    // Nothing is compared yet: every list waits for something to lay out.
    Sync(settings, false, 0);
}

// The lists never take the focus, so that it stays in the panes.
template<typename Choice>
QComboBox* CDialogBar::AddList(const QStringList& items, Choice current,
                               void (CDialogBar::*chosen)(Choice))
{
    auto* box = new QComboBox(this);
    box->addItems(items);
    // The row is the enum value cast to int: a value of 1 shows the list's second item.
    box->setCurrentIndex(static_cast<int>(current));
    box->setFocusPolicy(Qt::NoFocus);
    addWidget(box);
    // activated comes only from the user's pick, and its row is cast back to Choice: row 2 of the
    // file list gives the third FileLayout value.
    connect(box, &QComboBox::activated, this, [this, chosen](int index) {
        if (index >= 0)
            emit(this->*chosen)(static_cast<Choice>(index));
    });
    return box;
}

void CDialogBar::Sync(const CFrameSettings& settings, bool dirsShown, int fileCount)
{
    for (QComboBox* box : {dirViewTypeBox_, dirViewModeBox_, dirSortBox_})
        box->setEnabled(dirsShown);
    // The file controls need more than one file: a fileCount of 1 turns both off, and 2 turns them
    // on.
    txtViewModeBox_->setEnabled(fileCount > 1);
    overviewBox_->setEnabled(fileCount > 1);
    const QSignalBlocker b1(dirViewTypeBox_), b2(dirViewModeBox_), b3(dirSortBox_),
        b4(txtViewModeBox_), b5(overviewBox_);
    dirViewTypeBox_->setCurrentIndex(static_cast<int>(settings.dirViewType));
    dirViewModeBox_->setCurrentIndex(static_cast<int>(settings.dirViewMode));
    dirSortBox_->setCurrentIndex(static_cast<int>(settings.dirSort));
    txtViewModeBox_->setCurrentIndex(static_cast<int>(settings.txtViewMode));
    overviewBox_->setChecked(settings.txtOverview);
}
