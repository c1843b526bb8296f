/*
 * Keeps the recently compared path pairs, newest first, and stores them in one settings group as a
 * count plus numbered First, Second and Folders keys starting at 1. Add ignores pairs with either
 * path inside a temporary folder, moves a repeated pair to the front and trims the list to
 * kMaxPairs. Load rebuilds the list from the group, and Save rewrites the whole group from the
 * list.
 */
#include "shell/recent_list.h"

#include "document/path_text.h"
#include "document/settings_store.h"

#include <QDir>
#include <QSettings>

#include <algorithm>
#include <filesystem>

namespace {

const char* const kSection = "Recent Comparisons";
const char* const kCountKey = "Count";

// For example, NumberedKey("First", 3) gives "First3".
std::string NumberedKey(const char* name, std::size_t number)
{
    std::string key(name);
    key += std::to_string(number);
    return key;
}

// Converts a Qt string to path bytes in the local file-name encoding.
std::string PathBytes(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}

// The path without "." and ".." pieces and without separators at its end,
// except for the root itself.
std::string Normal(const std::string& path)
{
    // For example, "/a/./b/../c/" normalizes to "/a/c/", and the loop strips the final slash to
    // give "/a/c". "/" stays as it is.
    std::string normal = std::filesystem::path(path).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal;
}

// The path with links and ".." resolved as far as it exists.
std::string Resolved(const std::string& path)
{
    // On error the path is used as given, so an unresolvable path still compares by its normal
    // form.
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    return Normal(error ? path : resolved.string());
}

// inner lies in folder: folder followed by "/" and more. The root holds
// everything and is never taken for a temporary folder.
bool LiesIn(const std::string& inner, const std::string& folder)
{
    // For example, "/tmp/x" lies in "/tmp", but "/tmpx" and "/tmp" itself do not.
    return folder.size() > 1 && inner.size() > folder.size() &&
           inner.compare(0, folder.size(), folder) == 0 && inner[folder.size()] == '/';
}

} // namespace

bool CRecentList::IsTemporary(const std::string& path)
{
    // The folder Qt reports and TMPDIR, when set, are both checked. Each is compared lexically and
    // with links resolved, so a path that reaches a temporary folder through a link still counts.
    std::vector<std::string> folders{QFile::encodeName(QDir::tempPath()).toStdString()};
    const QByteArray variable = qgetenv("TMPDIR");
    if (!variable.isEmpty())
        folders.push_back(variable.toStdString());
    const std::string normal = Normal(path);
    const std::string resolved = Resolved(path);
    for (const std::string& folder : folders) {
        if (LiesIn(normal, Normal(folder)) || LiesIn(resolved, Resolved(folder)))
            return true;
    }
    return false;
}

void CRecentList::Add(const PAIR& pair)
{
    if (IsTemporary(pair.first) || IsTemporary(pair.second))
        return;
    // Removing any equal pair first keeps entries unique, so re-adding the third pair moves it to
    // the front.
    pairs_.erase(std::remove(pairs_.begin(), pairs_.end(), pair), pairs_.end());
    pairs_.insert(pairs_.begin(), pair);
    if (pairs_.size() > kMaxPairs)
        pairs_.resize(kMaxPairs);
}

void CRecentList::Load(QSettings& store)
{
    pairs_.clear();
    store.beginGroup(QLatin1String(kSection));
    // A stored count below 0 or above kMaxPairs is clamped, so no more than kMaxPairs entries are
    // read.
    const int count =
        std::clamp(CSettingsStore::ReadInt(store, kCountKey, 0), 0, static_cast<int>(kMaxPairs));
    for (std::size_t i = 1; i <= static_cast<std::size_t>(count); ++i) {
        PAIR pair;
        pair.first = PathBytes(
            CSettingsStore::ReadString(store, NumberedKey("First", i).c_str(), QString()));
        pair.second = PathBytes(
            CSettingsStore::ReadString(store, NumberedKey("Second", i).c_str(), QString()));
        pair.folders =
            CSettingsStore::ReadExactlyOne(store, NumberedKey("Folders", i).c_str(), false);
        // Entries with an empty path, or equal to an earlier entry, are dropped, so the loaded
        // list may be shorter than count.
        if (!pair.first.empty() && !pair.second.empty() &&
            std::find(pairs_.begin(), pairs_.end(), pair) == pairs_.end())
            pairs_.push_back(pair);
    }
    store.endGroup();
}

void CRecentList::Save(QSettings& store) const
{
    store.beginGroup(QLatin1String(kSection));
    // Entries beyond the new count from an earlier, longer list go.
    store.remove(QString());
    // The count written is the list's size, which Add and Load keep within kMaxPairs.
    CSettingsStore::WriteInt(store, kCountKey, static_cast<int>(pairs_.size()));
    for (std::size_t i = 1; i <= pairs_.size(); ++i) {
        const PAIR& pair = pairs_[i - 1];
        CSettingsStore::WriteString(store, NumberedKey("First", i).c_str(), PathText(pair.first));
        CSettingsStore::WriteString(store, NumberedKey("Second", i).c_str(), PathText(pair.second));
        CSettingsStore::WriteBool(store, NumberedKey("Folders", i).c_str(), pair.folders);
    }
    store.endGroup();
}
