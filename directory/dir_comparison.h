#pragma once

#include "directory/dir_node_list.h"
#include "directory/name_filter.h"

#include "document/comparison_settings.h"

#include <QObject>

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

class CDirClassifier;
class CProgressSink;
class CDirUserSeam;
class CFolderOpener;

// The result of the last directory comparison: the two scanned trees and
// whether they are identical. A new comparison is scanned and classified aside
// (Compare, on any thread) and replaces the result only when it completes, so
// an aborted or failed run leaves the previous result, and every view showing
// it, intact.
class CDirComparison : public QObject
{
    Q_OBJECT

public:
    explicit CDirComparison(CDirUserSeam& seam, QObject* parent = nullptr);

    // An entry that could not be read: its path on disk and the reason, as an
    // errno value.
    struct UNREADABLE
    {
        std::string path;
        int error;
    };

    // What a comparison of two trees is made with.
    struct OPTIONS
    {
        const CFolderOpener* opener = nullptr;
        CNameFilter filter;
        bool ignoreNameCase = false;
        // The least similarity of files paired by content; 0 pairs by name
        // only.
        int renameSimilarity = 0;
        // The settings text pairs are compared again under; none compares
        // bytes only.
        std::optional<ComparisonSettings> textSettings;
    };
    // What a comparison of two trees gives: both trees classified, or why
    // there is no result.
    struct OUTCOME
    {
        CDirNodeList first;
        CDirNodeList second;
        bool identical = false;
        // The root that could not be read, with the reason; an empty path
        // when both could.
        UNREADABLE failedRoot{{}, 0};
        // Stopped while it scanned or classified: there is no result.
        bool stopped = false;
    };

    // The options of the comparisons from now on, for a comparison made
    // elsewhere.
    OPTIONS Options() const;
    // Scans both trees side by side and classifies their nodes, reporting
    // the classification's progress; touches nothing but its outcome, so it
    // may run on any thread. A stop asked for through stop ends it soon.
    static OUTCOME Compare(const std::string& firstPath, const std::string& secondPath,
                           const OPTIONS& options, std::stop_token stop, CProgressSink* progress);
    // Shows the outcome's trees; false, and the result shown kept, when a
    // root could not be read (FailedRoot then names it) or it was stopped.
    bool Take(OUTCOME outcome);

    // Compare and Take, the classification under the seam's progress, for
    // callers that wait anyway. False when a root cannot be read or the user
    // aborted.
    bool RunDirComparison(const std::string& firstPath, const std::string& secondPath);
    // Empties both trees (the directories are closed).
    void ClearDirs();
    // Every entry of the current result that could not be read, those of the
    // first tree first, each tree in its order.
    std::vector<UNREADABLE> Unreadable() const;
    // The root that made the last RunDirComparison fail, with the reason;
    // none (an empty path) when it failed for another reason.
    const UNREADABLE& FailedRoot() const { return failedRoot_; }
    // Folders are opened through opener from now on; it must outlive the
    // comparisons that use it.
    void SetFolderOpener(const CFolderOpener& opener) { opener_ = &opener; }
    // The options of the comparisons from now on: the entries left out of
    // both trees, whether names pair with their letter case folded, and how
    // alike files must be to pair by content.
    void SetOptions(const ComparisonSettings& settings);

    const CDirNodeList& firstList() const { return first_; }
    const CDirNodeList& secondList() const { return second_; }
    bool dirsIdentical = false;

signals:
    // A new result or closed directories: views rebuild.
    void ResultChanged();

private:
    static void ScanBoth(OUTCOME& outcome, const std::string& firstPath,
                         const std::string& secondPath, const OPTIONS& options,
                         const std::stop_token& stop);

    CDirUserSeam& seam_;
    const CFolderOpener* opener_;
    UNREADABLE failedRoot_{{}, 0};
    CNameFilter filter_;
    bool ignoreNameCase_ = false;
    int renameSimilarity_ = 0;
    std::optional<ComparisonSettings> textSettings_;
    CDirNodeList first_;
    CDirNodeList second_;
};
