#include "shell/change_watcher.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file changes when it is written or its permissions change; a folder when
// an entry comes, goes, is renamed or changes its permissions. Either is lost
// to its path when it is deleted or moved away.
constexpr std::uint32_t kFileEvents =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF;
constexpr std::uint32_t kFolderEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF;
constexpr std::uint32_t kGone = IN_MOVE_SELF | IN_DELETE_SELF | IN_IGNORED;

bool Holds(const std::vector<std::string>& list, const std::string& path)
{
    return std::find(list.begin(), list.end(), path) != list.end();
}

std::string WithoutEndSeparators(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The folder a path lies in, and its name there.
std::string FolderOf(const std::string& path)
{
    const std::string whole = WithoutEndSeparators(path);
    const std::size_t slash = whole.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : whole.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::string whole = WithoutEndSeparators(path);
    const std::size_t slash = whole.rfind('/');
    return slash == std::string::npos ? whole : whole.substr(slash + 1);
}

bool LiesIn(const std::string& inner, const std::string& folder)
{
    const std::string root = WithoutEndSeparators(folder);
    if (root == "/")
        return inner.size() > 1 && inner[0] == '/';
    return inner.size() > root.size() && inner.compare(0, root.size(), root) == 0 &&
           inner[root.size()] == '/';
}

} // namespace

CChangeWatcher::CChangeWatcher(QObject* parent) : QObject(parent)
{
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    connect(&quiet_, &QTimer::timeout, this, &CChangeWatcher::Settled);
    // Without inotify (the user's instances used up) nothing is watched, and
    // the window still works as it did before files were followed.
    inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_ >= 0) {
        notifier_ = new QSocketNotifier(inotify_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &CChangeWatcher::OnEvents);
    }
}

CChangeWatcher::~CChangeWatcher()
{
    delete notifier_;
    if (inotify_ >= 0)
        ::close(inotify_);
}

void CChangeWatcher::Watch(const std::vector<std::string>& paths,
                           const std::vector<std::string>& innerFolders)
{
    const std::vector<std::string> inner(
        innerFolders.begin(),
        innerFolders.begin() + static_cast<std::ptrdiff_t>(
                                   std::min<std::size_t>(innerFolders.size(), kMaxInnerFolders)));
    if (paths != paths_ || inner != inner_) {
        quiet_.stop();
        RemoveAllWatches();
        paths_ = paths;
        inner_ = inner;
        parents_.clear();
        for (const std::string& path : paths_) {
            if (!Holds(parents_, FolderOf(path)))
                parents_.push_back(FolderOf(path));
        }
        changed_.clear();
        for (const std::string& folder : inner_)
            AddWatch(folder);
    }
    TakeUpPaths();
    missing_ = Missing();
}

std::vector<std::string> CChangeWatcher::Missing() const
{
    std::vector<std::string> missing;
    for (const std::string& path : paths_) {
        struct stat st = {};
        if (::stat(path.c_str(), &st) != 0)
            missing.push_back(path);
    }
    return missing;
}

void CChangeWatcher::AddWatch(const std::string& path)
{
    struct stat st = {};
    if (inotify_ < 0 || ::stat(path.c_str(), &st) != 0)
        return;
    const int watch = ::inotify_add_watch(inotify_, path.c_str(),
                                          S_ISDIR(st.st_mode) ? kFolderEvents : kFileEvents);
    if (watch < 0)
        return;
    for (auto it = watched_.begin(); it != watched_.end(); ++it) {
        if (it->second != path)
            continue;
        if (it->first == watch)
            return;
        // The path names another file now (one renamed over it): the old
        // file's changes no longer concern it.
        const int old = it->first;
        watched_.erase(it);
        if (watched_.count(old) == 0)
            ::inotify_rm_watch(inotify_, old);
        break;
    }
    watched_.emplace(watch, path);
}

void CChangeWatcher::RemoveAllWatches()
{
    std::set<int> watches;
    for (const auto& [watch, path] : watched_)
        watches.insert(watch);
    for (int watch : watches)
        ::inotify_rm_watch(inotify_, watch);
    watched_.clear();
}

void CChangeWatcher::TakeUpPaths()
{
    for (const std::string& folder : parents_)
        AddWatch(folder);
    for (const std::string& path : paths_)
        AddWatch(path);
}

void CChangeWatcher::MarkChanged(const std::string& path)
{
    if (!Holds(changed_, path))
        changed_.push_back(path);
}

void CChangeWatcher::OnEvents()
{
    bool heard = false;
    // Room for many events at once; each name is at most NAME_MAX bytes.
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(inotify_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            const std::string name(event->name, ::strnlen(event->name, event->len));
            heard = Take(event->wd, event->mask, name) || heard;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    // A path that vanished or came back changed too, whoever reported it.
    const std::vector<std::string> missing = Missing();
    for (const std::string& path : paths_) {
        if (Holds(missing, path) != Holds(missing_, path)) {
            MarkChanged(path);
            heard = true;
        }
    }
    missing_ = missing;
    // A file replaced by a rename is no longer watched: take it up again.
    TakeUpPaths();
    if (!heard)
        return;
    quiet_.start();
    emit Changed();
}

bool CChangeWatcher::Take(int watch, std::uint32_t mask, const std::string& name)
{
    if ((mask & IN_Q_OVERFLOW) != 0) {
        // Events were lost: any of the paths may have changed.
        for (const std::string& path : paths_)
            MarkChanged(path);
        return true;
    }
    bool concerns = false;
    std::vector<std::string> under;
    for (auto [it, end] = watched_.equal_range(watch); it != end; ++it)
        under.push_back(it->second);
    for (const std::string& path : under) {
        if ((mask & IN_IGNORED) != 0)
            break;
        // A compared path itself, or an entry of a compared folder.
        if (Holds(paths_, path)) {
            MarkChanged(path);
            concerns = true;
        }
        // In a folder that holds compared paths, only their own names count.
        if (!name.empty() && Holds(parents_, path)) {
            for (const std::string& compared : paths_) {
                if (FolderOf(compared) == path && NameOf(compared) == name) {
                    MarkChanged(compared);
                    concerns = true;
                }
            }
        }
        // A folder inside a compared folder stands for the compared folder.
        if (Holds(inner_, path)) {
            for (const std::string& root : paths_) {
                if (LiesIn(path, root)) {
                    MarkChanged(root);
                    concerns = true;
                }
            }
        }
    }
    if (name.empty() && (mask & kGone) != 0) {
        // The watch no longer stands for what the paths name; TakeUpPaths
        // watches whatever is there now.
        if ((mask & IN_IGNORED) == 0)
            ::inotify_rm_watch(inotify_, watch);
        watched_.erase(watch);
    }
    return concerns;
}
