#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ComparisonSettings;

// Which entries of a tree take part in a directory comparison, by their
// names, as a .gitignore file says it. A pattern without a "/" is a shell
// glob on an entry's own name, at any depth ("*.o", "__pycache__"). A pattern
// with a "/" before its end is matched against the entry's path from the root
// of the comparison ("sub/build", "doc/*.txt"), where "*" stops at a "/" and
// "**" stands for any number of folders ("**/tmp", "logs/**"); a leading "/"
// only ties a name to the root ("/build" is the build folder at the top of
// each tree, and no other). A pattern ending in "/" matches folders only; one
// starting with "!" keeps what an earlier pattern dropped. The last pattern
// that matches decides. An empty filter keeps everything.
class CNameFilter
{
public:
    CNameFilter() = default;
    explicit CNameFilter(const std::vector<std::string>& patterns);

    // The folders of the common version control systems.
    static const std::vector<std::string>& VersionControlPatterns();
    // Patterns as one line of text, separated by ";" (blanks around each
    // are dropped), and back: the form the settings store them in.
    static std::vector<std::string> Split(std::string_view text);
    static std::string Join(const std::vector<std::string>& patterns);
    // The patterns the user gave: the stored line's, then those of this run.
    static std::vector<std::string> UserPatterns(const ComparisonSettings& settings);

    bool IsEmpty() const { return rules_.empty(); }
    // Whether the entry at path (from the root of its tree, "/"-separated, no
    // leading "/") is left out of the comparison.
    bool Excludes(std::string_view path, bool isFolder) const;

private:
    struct RULE
    {
        // A name pattern: the glob. A path pattern: its pieces between "/".
        std::string glob;
        std::vector<std::string> pieces;
        bool onPath = false;
        bool foldersOnly = false;
        bool keeps = false;
    };
    static bool MatchesPieces(const std::vector<std::string>& pieces, std::size_t piece,
                              const std::vector<std::string>& parts, std::size_t part);
    std::vector<RULE> rules_;
    bool anyOnPath_ = false;
};
