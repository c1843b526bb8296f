#include "directory/dir_comparison.h"

#include "directory/dir_classifier.h"
#include "directory/dir_user_seam.h"
#include "directory/folder_opener.h"
#include "document/comparison_settings.h"
#include "document/worker.h"

#include <system_error>
#include <thread>
#include <utility>

CDirComparison::CDirComparison(CDirUserSeam& seam, QObject* parent)
    : QObject(parent), seam_(seam), opener_(&CFolderOpener::System())
{
}

CDirComparison::OPTIONS CDirComparison::Options() const
{
    return OPTIONS{opener_, filter_, ignoreNameCase_, renameSimilarity_, textSettings_};
}

CDirComparison::OUTCOME CDirComparison::Compare(const std::string& firstPath,
                                                const std::string& secondPath,
                                                const OPTIONS& options, std::stop_token stop,
                                                CProgressSink* progress)
{
    OUTCOME outcome;
    ScanBoth(outcome, firstPath, secondPath, options, stop);
    // The first root is named when both fail, as it is looked at first.
    for (const CDirNodeList* list : {&outcome.first, &outcome.second}) {
        if (list->rootError) {
            outcome.failedRoot = {list->rootPath, list->rootError};
            return outcome;
        }
    }
    if (!stop.stop_requested()) {
        CDirClassifier classifier(outcome.first, outcome.second, progress, options.ignoreNameCase,
                                  options.renameSimilarity,
                                  options.textSettings ? &*options.textSettings : nullptr);
        classifier.Run(stop);
        outcome.identical = classifier.allIdentical;
    }
    // A stop asked for after the last node still counts as an abort: the user
    // asked for no result.
    outcome.stopped = stop.stop_requested();
    return outcome;
}

bool CDirComparison::Take(OUTCOME outcome)
{
    failedRoot_ = outcome.failedRoot;
    if (!outcome.failedRoot.path.empty() || outcome.stopped)
        return false;
    // The views still hold nodes of the previous result: those are destroyed
    // only after every view has rebuilt from the new one.
    CDirNodeList previousFirst = std::exchange(first_, std::move(outcome.first));
    CDirNodeList previousSecond = std::exchange(second_, std::move(outcome.second));
    dirsIdentical = outcome.identical;
    emit ResultChanged();
    return true;
}

bool CDirComparison::RunDirComparison(const std::string& firstPath, const std::string& secondPath)
{
    OUTCOME outcome;
    const OPTIONS options = Options();
    // A worker that never started leaves no outcome: no result is better
    // than trees left unclassified.
    bool ran = false;
    CWorker worker([&](std::stop_token stop) {
        outcome = Compare(firstPath, secondPath, options, stop, seam_.ProgressSink());
        ran = true;
    });
    seam_.RunClassification(worker);
    worker.Wait();
    return ran && Take(std::move(outcome));
}

// The two trees are scanned side by side: a scan mostly waits for the file
// system, and each writes only its own list. Without a second thread they are
// scanned one after the other.
void CDirComparison::ScanBoth(OUTCOME& outcome, const std::string& firstPath,
                              const std::string& secondPath, const OPTIONS& options,
                              const std::stop_token& stop)
{
    const CFolderOpener& opener = *options.opener;
    const CNameFilter& filter = options.filter;
    std::thread other;
    try {
        other = std::thread([&] { outcome.first.Scan(firstPath, true, opener, filter, stop); });
    } catch (const std::system_error&) {
        outcome.first.Scan(firstPath, true, opener, filter, stop);
    }
    outcome.second.Scan(secondPath, false, opener, filter, stop);
    if (other.joinable())
        other.join();
}

void CDirComparison::SetOptions(const ComparisonSettings& settings)
{
    std::vector<std::string> patterns;
    if (settings.skipVersionControl)
        patterns = CNameFilter::VersionControlPatterns();
    for (std::string& pattern : CNameFilter::UserPatterns(settings))
        patterns.push_back(std::move(pattern));
    filter_ = CNameFilter(patterns);
    ignoreNameCase_ = settings.ignoreNameCase;
    renameSimilarity_ = settings.renameSimilarity;
    textSettings_.reset();
    if (settings.dirTextOptions)
        textSettings_ = settings;
}

std::vector<CDirComparison::UNREADABLE> CDirComparison::Unreadable() const
{
    std::vector<UNREADABLE> found;
    for (const CDirNodeList* list : {&first_, &second_}) {
        for (const auto& node : list->Nodes()) {
            if (node->error)
                found.push_back({list->FullPath(*node), node->error});
        }
    }
    return found;
}

void CDirComparison::ClearDirs()
{
    CDirNodeList previousFirst = std::move(first_);
    CDirNodeList previousSecond = std::move(second_);
    first_ = CDirNodeList();
    second_ = CDirNodeList();
    emit ResultChanged();
}
