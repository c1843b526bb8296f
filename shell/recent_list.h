#pragma once

#include <QString>

#include <string>
#include <vector>

class QSettings;

// The pairs of files or folders the user compared last, newest first, as the
// bytes the file system names them by.
class CRecentList
{
public:
    static constexpr std::size_t kMaxPairs = 10;

    struct PAIR
    {
        std::string first;
        std::string second;
        bool folders = false;
        bool operator==(const PAIR&) const = default;
    };

    // Puts the pair first; the same pair further down goes, and the oldest
    // beyond kMaxPairs. A pair with a path in the temporary folder is not
    // taken: git difftool compares copies it puts there and removes once the
    // comparison is closed, so the list would fill with pairs that cannot be
    // opened again.
    void Add(const PAIR& pair);
    // Whether the path lies in the temporary folder (QDir::tempPath(), and
    // $TMPDIR), as written or once links and ".." are resolved.
    static bool IsTemporary(const std::string& path);
    void Clear() { pairs_.clear(); }
    const std::vector<PAIR>& Pairs() const { return pairs_; }

    // Section "Recent Comparisons": "Count", then "First1", "Second1" and
    // "Folders1" and so on. Entries without both paths are skipped.
    void Load(QSettings& store);
    void Save(QSettings& store) const;

private:
    std::vector<PAIR> pairs_;
};
