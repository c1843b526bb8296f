/*
 * Keeps the comparison the views show and answers their reads from it, or from one empty static
 * result when nothing is shown. Each comparison made here goes through a fresh comparer built from
 * the current settings and the command-line stream paths. Take stores the outcome's error before
 * showing its comparison, so listeners of ResultChanged already see the new LastError.
 */
#include "document/diff_doc.h"

#include <atomic>

namespace {

// What the views read while nothing is compared.
const CDiffResult& NoResult()
{
    // Built on first use and kept for the program's life, so the empty lists returned by reference
    // stay valid after the call.
    static const CDiffResult none;
    return none;
}

} // namespace

CDiffDoc::CDiffDoc(QObject* parent) : QObject(parent) {}

CDiffDoc::~CDiffDoc() = default;

void CDiffDoc::Show(std::shared_ptr<const CFileComparison> comparison)
{
    comparison_ = std::move(comparison);
    emit ResultChanged();
}

CFileComparer CDiffDoc::Comparer() const
{
    // The comparer keeps its own copy of the settings, so changing settings afterwards does not
    // touch a comparison already under way.
    return CFileComparer(settings, streamInputs_);
}

void CDiffDoc::AcceptStreamInputs(const std::string& path1, const std::string& path2)
{
    streamInputs_ = {path1, path2};
}

bool CDiffDoc::Take(FILE_OUTCOME outcome)
{
    lastError_ = std::move(outcome.error);
    Show(std::move(outcome.comparison));
    return !lastError_;
}

bool CDiffDoc::RunFileComparison(const std::string& path1, const std::string& path2)
{
    // This flag is never set, so the run finishes and is not marked preliminary; the null sink
    // reports no progress.
    const std::atomic<bool> never{false};
    return Take(Comparer().Compare(path1, path2, never, nullptr));
}

bool CDiffDoc::OpenSingleFile(const std::string& path)
{
    return Take(Comparer().ShowAlone(path));
}

bool CDiffDoc::ReloadFiles()
{
    // A lone file or no comparison returns false without touching LastError.
    if (!comparison_ || !comparison_->IsPair())
        return false;
    const std::atomic<bool> never{false};
    return Take(Comparer().Reload(*comparison_, never, nullptr));
}

void CDiffDoc::Recompare()
{
    if (!comparison_ || !comparison_->IsPair())
        return;
    const std::atomic<bool> never{false};
    Take(Comparer().Recompare(*comparison_, never, nullptr));
}

const CDiffBuf* CDiffDoc::firstBuf() const
{
    return comparison_ ? comparison_->firstBuf() : nullptr;
}

const CDiffBuf* CDiffDoc::secondBuf() const
{
    return comparison_ ? comparison_->secondBuf() : nullptr;
}

const CBlockList& CDiffDoc::firstList() const
{
    return comparison_ ? comparison_->firstList() : NoResult().first();
}

const CBlockList& CDiffDoc::secondList() const
{
    return comparison_ ? comparison_->secondList() : NoResult().second();
}

const CBlockList& CDiffDoc::allList() const
{
    return comparison_ ? comparison_->allList() : NoResult().all();
}

int CDiffDoc::GetMaxLineWidth(int tabSize) const
{
    return comparison_ ? comparison_->GetMaxLineWidth(tabSize) : 1;
}
