#pragma once

#include "document/comparison_settings.h"
#include "document/file_comparer.h"
#include "document/file_comparison.h"
#include "engine/block_list.h"
#include "engine/diff_buf.h"

#include <QObject>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The file comparison the window shows, and the settings the next one is made
// with. A comparison is made elsewhere (CFileComparer, on any thread) and
// handed in whole through Show; whoever shows it listens to ResultChanged and
// reads it here. The document never talks to the user: what to tell follows
// from the comparison (CComparisonMessages).
class CDiffDoc : public QObject
{
    Q_OBJECT

public:
    explicit CDiffDoc(QObject* parent = nullptr);
    ~CDiffDoc() override;

    // The comparison shown from now on, or none; tells every view.
    void Show(std::shared_ptr<const CFileComparison> comparison);
    void ClearFiles() { Show(nullptr); }
    const std::shared_ptr<const CFileComparison>& Comparison() const { return comparison_; }

    // A comparer with the current settings and the paths named on the
    // command line as streams.
    CFileComparer Comparer() const;
    // The two paths the user named on the command line. Each may also be a
    // pipe, a device such as /dev/null or "-" for standard input
    // (CInputReader); such a stream is read when it is first compared, and a
    // reload keeps the bytes it gave, since reading it again would give
    // nothing.
    void AcceptStreamInputs(const std::string& path1, const std::string& path2);

    // Each of these makes a comparison on the calling thread, with no way to
    // stop it, and shows it, or shows none and keeps the error; false after
    // an error. The window makes its comparisons in the background instead;
    // these serve tools and tests that wait anyway.
    bool RunFileComparison(const std::string& path1, const std::string& path2);
    bool OpenSingleFile(const std::string& path);
    // Nothing happens unless two files are shown.
    bool ReloadFiles();
    void Recompare();
    // Shows the outcome's comparison, or none after an error; false after an
    // error, which LastError keeps until the next outcome.
    bool Take(FILE_OUTCOME outcome);
    const std::optional<INPUT_ERROR>& LastError() const { return lastError_; }

    // The parts of the comparison shown, for the views: no buffers and empty
    // lists when nothing is shown.
    const CDiffBuf* firstBuf() const;
    const CDiffBuf* secondBuf() const;
    const CBlockList& firstList() const;
    const CBlockList& secondList() const;
    const CBlockList& allList() const;
    bool IsPreliminary() const { return comparison_ && comparison_->IsPreliminary(); }
    // The widest line of both files, for a text view's horizontal extent; a
    // missing or binary file counts as 1.
    int GetMaxLineWidth(int tabSize) const;

    // What the next comparison uses; the window loads and saves them, the
    // report overrides them for one run.
    ComparisonSettings settings;

signals:
    // A new comparison, also none after a failed one.
    void ResultChanged();

private:
    std::shared_ptr<const CFileComparison> comparison_;
    std::optional<INPUT_ERROR> lastError_;
    std::vector<std::string> streamInputs_;
};
