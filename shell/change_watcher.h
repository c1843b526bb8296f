#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QSocketNotifier;

// Watches the compared files or folders for changes on disk. Editors often
// save by writing a new file and renaming it over the old one, which ends the
// watch on the old file; the watcher then takes up the path again, and a path
// that vanished is taken up again when it comes back. Changes come in bursts
// while a file is written, so besides saying at once that something changed
// it says when the paths have been quiet for a while.
//
// Paths are the bytes the file system names them by: the kernel is asked
// directly (inotify), since a name that is not valid in the locale's encoding
// would not survive a trip through QString.
class CChangeWatcher : public QObject
{
    Q_OBJECT

public:
    // How long the paths must be quiet before Settled.
    static constexpr int kQuietMs = 500;

    explicit CChangeWatcher(QObject* parent = nullptr);
    ~CChangeWatcher() override;

    // The most folders inside compared folders that are watched: the system
    // gives each user a limited number of watches.
    static constexpr int kMaxInnerFolders = 2000;

    // Watches exactly these paths from now on, and the folders inside them
    // (innerFolders, up to kMaxInnerFolders), where entries that come, go or
    // are replaced count as a change of the compared folder; a change seen
    // before is forgotten. Watching the paths already watched only takes up
    // those whose watch was lost.
    void Watch(const std::vector<std::string>& paths,
               const std::vector<std::string>& innerFolders = {});
    const std::vector<std::string>& Paths() const { return paths_; }
    // The watched paths that are not on disk now.
    std::vector<std::string> Missing() const;
    // The watched paths that changed since the last Watch or Forget.
    const std::vector<std::string>& ChangedPaths() const { return changed_; }
    void Forget() { changed_.clear(); }
    // Says Settled again after another quiet while, for a settled change that
    // could not be acted on yet.
    void Postpone() { quiet_.start(); }

signals:
    // A watched path changed, vanished or came back.
    void Changed();
    // The paths have been quiet for kQuietMs since the last change.
    void Settled();

private:
    // Reads the events the kernel has for the watches.
    void OnEvents();
    // Notes the paths one event concerns; false when it concerns none (a
    // neighbour of a compared file in its folder).
    bool Take(int watch, std::uint32_t mask, const std::string& name);
    void MarkChanged(const std::string& path);
    // Watches the path now, or again when the file at it was replaced;
    // nothing when it is not on disk.
    void AddWatch(const std::string& path);
    void RemoveAllWatches();
    // Adds every watched path that exists and is not watched yet, with the
    // folder it lies in, where a vanished path would come back.
    void TakeUpPaths();

    int inotify_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer quiet_;
    // The paths under each watch: the kernel watches files, not names, so
    // two names of one file or folder share a watch.
    std::multimap<int, std::string> watched_;
    std::vector<std::string> paths_;
    // The folders that hold the paths.
    std::vector<std::string> parents_;
    std::vector<std::string> inner_;
    std::vector<std::string> missing_;
    std::vector<std::string> changed_;
};
