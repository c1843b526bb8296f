#pragma once

#include "presentation/row_model.h"
#include "shell/frame_settings.h"
#include "shell/recent_list.h"
#include "views/appearance.h"
#include "views/reading_place.h"
#include "views/update_hint.h"

#include "document/file_comparer.h"
#include "shell/background_comparison.h"

#include <QMainWindow>
#include <QPointer>

#include <atomic>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class CChangeWatcher;
class CDiffDoc;
class CDialogBar;
class CDirComparison;
class CFrameActions;
class CDiffView;
class CFileChangeBar;
class CFindBar;
class CFrameSeam;
class CMovedBlockDlg;
class CDiffView;
class CPaneRow;
class QLabel;
class QToolButton;
class QSettings;

// The program's single window: the menu with every command, the dialog bar
// with the view-mode lists, the status bar with the two compared paths, and
// the row of panes. It runs the commands and decides what is shown; the pane
// row arranges the panes for it.
class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    // The settings are read from store now and written back to it when the
    // window is destroyed; store must outlive the window.
    CMainFrame(CDiffDoc& doc, CDirComparison& dirs, CFrameSeam& seam, QSettings& store,
               QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Shows the window where it was last closed, in the state it had then.
    void ShowWithStoredPlacement();

    // What is compared and shown.
    void CompareFiles(const std::string& first, const std::string& second);
    void ShowSingleFile(const std::string& path);
    void CompareDirectories(const std::string& first, const std::string& second);
    // Shows the command state and the dialog bar for what is shown and
    // re-arranges the panes; without force the panes stay when the wanted
    // row is the row already shown.
    void ArrangeViews(bool force);

    CPaneRow& Panes() const { return *panes_; }
    CDialogBar& DialogBar() const { return *dialogBar_; }
    CFrameActions& Actions() const { return *actions_; }

    const CAppearance& Appearance() const { return appearance_; }
    const CFrameSettings& ViewSettings() const { return settings_; }
    bool IsTxtComposite() const { return settings_.txtViewMode == FileLayout::Composite; }
    bool DirsShown() const { return dirsShown_; }
    int FileCount() const { return fileCount_; }
    QString FirstPathText() const;
    QString SecondPathText() const;
    // What a form pane says; empty when it is hidden.
    QString FormText(int side) const;
    // "Difference 3 of 41" after Next or Previous Difference, else empty.
    QString DifferenceText() const;

    // The layout commands; each does nothing when the value is already set.
    void SetTxtViewMode(FileLayout mode);
    void SetDirViewType(DirPaneKind type);
    void SetDirViewMode(DirLayout mode);
    void SetDirSort(CDirComposite::Sort sort);
    void SetDirOnlyDifferences(bool on);
    void SetDirTreesAligned(bool on);
    void ToggleOverview();
    void ToggleToolBar();
    // View > Files > Changes Inside Lines, Scroll Together, Line Numbers.
    void ToggleFileViewOption(bool CFrameSettings::*option);

    // The commands of the File, Edit and Help menus.
    void OnCompareFiles();
    void OnCompareDirectories();
    void OnCloseFiles();
    void OnCloseDirectories();
    // Set for a window opened with two paths: closing what is compared, so
    // that nothing is left, closes the window.
    void SetClosesWithComparison(bool on) { closesWithComparison_ = on; }
    // File > Save Report...: the comparison shown as an HTML page, the
    // directories when they are shown (their page holds the files too).
    void OnSaveReport();
    void OnReload();
    void OnEditFile(int side);
    // Shows the two places of the moved block at the reading line (or the
    // selection's first row) in a window of their own.
    void OnCompareMovedBlock();
    // The 1-based line of a side's file at the reading line; 0 where there
    // is none (a binary file, nothing shown).
    long long LineAtReadingLine(int side) const;
    void OnProperties();
    void OnCustomize();
    void OnHelp();
    // The manual Help opens; unless set, the one found from the window
    // program's own place (CProgramFiles).
    void SetManualFile(const QString& path) { manualFile_ = path; }
    QString ManualFile() const;
    void OnWebsite();
    void OnAbout();
    // A file comparison runs or waits to run in the background; the window
    // meanwhile shows the comparison before it.
    bool IsComparing() const;
    // As the progress dialog's Stop.
    void StopComparison();
    // Next Difference (F7) and Previous Difference (F8).
    void GoToDifference(bool next);
    int FocusedSide() const;

    // Files that change on disk: the bar above the panes, and whether a
    // change reloads by itself once the files are quiet.
    CFileChangeBar& ChangeBar() const { return *changeBar_; }
    CChangeWatcher& Watcher() const { return *watcher_; }
    bool ReloadsAutomatically() const { return reloadAutomatically_; }
    void SetReloadAutomatically(bool on);

    // Files or folders dropped on the window, the first dropped the old one;
    // a single one asks for its partner.
    void OnPathsDropped(const std::vector<std::string>& paths);
    // File > Recent Comparisons.
    const CRecentList& Recent() const { return recent_; }
    void OpenRecent(std::size_t index);

    // Edit > Copy, Select All and Find in the active comparison pane.
    CDiffView* ActiveDiffView() const;
    // The selected rows of the active pane to the clipboard, as copy says;
    // none: the copy that never mixes the two files' lines unmarked.
    void CopySelection(std::optional<CRowModel::Copy> copy);
    void OnSelectAll();
    void OnFind();
    // Finds the find bar's text from the match shown; false when there is
    // none.
    bool FindAgain(bool forwards);
    CFindBar& FindBar() const { return *findBar_; }

    // The context menu of the tool bar and the status bar.
    QMenu* createPopupMenu() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetDirPaneFlag(bool CFrameSettings::*flag, bool on);
    void CreateDialogBar();
    void CreateStatusBar();
    void FitPathPanes();
    void CreatePaneRow();
    void ConnectCommands();
    void SetPathPanes(const QString& first, const QString& second);
    // "12 modified, 40 only in first, 7 only in second".
    QString DirectoryCounts() const;
    // The form panes and the encoding menus for the comparison shown.
    void ShowTextForms();
    // Edit > Encoding of First / Second File: the files read again with it.
    void SetFileEncoding(int side, const std::string& encoding);
    void RefreshCommandState();
    void CloseWhenNothingIsLeft();
    void SyncDialogBar();
    void SendUpdate(UpdateHints hints);
    // Sets one of the layout settings and arranges the panes for it; does
    // nothing when the value is already set.
    template<typename Choice> void SetLayoutSetting(Choice CFrameSettings::*setting, Choice value);
    void SaveAll();
    void ShowUnreadable();
    // The bars around the panes and the commands they serve.
    void AddPaneDifferenceKeys(QWidget& paneRow);
    void CreateWorkBars();
    void LoadWorkSettings();
    void SaveWorkSettings();
    // Watches the files or folders shown, as they are shown now.
    void WatchShown();
    // Says on the bar why what changed is not read again, if it is not.
    bool ShowWhyNotReloaded();
    void OnShownChanged();
    void OnShownSettled();
    // Remembers a pair the user named, for the recent list.
    void RememberPair(const std::string& first, const std::string& second, bool folders);
    void RebuildRecentMenu();
    void OpenPair(const std::string& first, const std::string& second, bool folders);
    // A dark ground for identical content darkens the whole window to
    // match; any other leaves the desktop's colours.
    void MatchWindowToGround();
    // "a.txt vs b.txt - Varnel" for what is compared, "Varnel" for nothing.
    void UpdateTitle();
    // Runs a change of layout or result and brings the content that stood
    // at the reading line back there, where it still is.
    void KeepingReadingPlace(const std::function<void()>& change);
    // The same for a new result that arrives later.
    struct KEPT_PLACE
    {
        CReadingPlace place;
        bool atTop = false;
    };
    KEPT_PLACE TakeReadingPlace() const;
    void RestoreReadingPlace(const KEPT_PLACE& kept);
    // Makes a file comparison in the background; done gets its outcome on
    // the window's thread.
    void CompareInBackground(
        std::function<FILE_OUTCOME(const CFileComparer& comparer, const std::atomic<bool>& stop,
                                   CProgressSink* progress)>
            make,
        std::function<void(FILE_OUTCOME outcome)> done);
    // Shows what a comparison made for CompareFiles or ShowSingleFile found.
    void ShowComparedFiles(const std::string& first, const std::string& second,
                           FILE_OUTCOME outcome);
    void ShowSingleFileOutcome(const std::string& path, FILE_OUTCOME outcome);
    // The outcome of a reload or of new settings; false after an error, and
    // the user has been told.
    bool TakeNewResult(FILE_OUTCOME outcome, bool tell, const KEPT_PLACE& kept);
    // The user is told what the comparison shown found, or why none is shown.
    void TellAboutResult();
    void TellAboutError(const INPUT_ERROR& error);
    void AfterFailedReload();
    // No file counts as shown any more; the panes show what is left.
    void ShowNoFiles();
    void Recompare();
    // View > Files > Join Moves With Edits.
    void SetJoinEditedMoves();
    void ReloadFiles();
    // Scans and classifies two trees in the background; done is told whether
    // the new trees are shown. A failure has been told about by then.
    void StartDirectoryComparison(const std::string& first, const std::string& second,
                                  CBackgroundComparison::When when,
                                  std::function<void(bool compared)> done);
    void ShowComparedDirectories(const std::string& first, const std::string& second);
    // "Difference 3 of 41" in the status bar.
    void ShowDifferenceOrdinal(int index, int count);
    // The count for the difference marked at a pane's reading line, or none.
    void ShowDifferenceAtReadingLine(int sideIndex);

    CDiffDoc& doc_;
    CDirComparison& dirs_;
    std::unique_ptr<CBackgroundComparison> comparisons_;
    // A reload asked for while a comparison ran, taken once it has ended.
    bool reloadWhenIdle_ = false;
    CFrameSeam& seam_;
    QSettings& store_;
    CAppearance appearance_;
    CFrameSettings settings_;

    CFrameActions* actions_ = nullptr;
    std::unique_ptr<CPaneRow> panes_;
    // The moved block's two places, once asked for; kept for the next one.
    QPointer<CMovedBlockDlg> movedBlock_;
    // Lines shown around each place of a moved block.
    static constexpr int kMovedBlockContext = 3;
    bool dirsShown_ = false;
    int fileCount_ = 0;
    bool closesWithComparison_ = false;

    CDialogBar* dialogBar_ = nullptr;
    QLabel* firstPathPane_ = nullptr;
    QLabel* secondPathPane_ = nullptr;
    QLabel* differencePane_ = nullptr;
    // How each file's text is written ("UTF-16LE with BOM · CR LF"), beside
    // its path; a click opens the file's encoding menu.
    QToolButton* firstFormPane_ = nullptr;
    QToolButton* secondFormPane_ = nullptr;
    // What the message area shows when nothing else is said.
    QString idleMessage_;
    QString manualFile_;

    CChangeWatcher* watcher_ = nullptr;
    CFileChangeBar* changeBar_ = nullptr;
    bool reloadAutomatically_ = false;
    CRecentList recent_;
    CFindBar* findBar_ = nullptr;
};
