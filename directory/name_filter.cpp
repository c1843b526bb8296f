#include "directory/name_filter.h"

#include "document/comparison_settings.h"

#include <fnmatch.h>

namespace {

// The pieces of a path between its "/", empty ones left out.
std::vector<std::string> PiecesOf(std::string_view path)
{
    std::vector<std::string> pieces;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        if (slash != 0)
            pieces.emplace_back(path.substr(0, slash));
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return pieces;
}

} // namespace

CNameFilter::CNameFilter(const std::vector<std::string>& patterns)
{
    for (std::string pattern : patterns) {
        RULE rule;
        if (!pattern.empty() && pattern.front() == '!') {
            rule.keeps = true;
            pattern.erase(0, 1);
        }
        while (!pattern.empty() && pattern.back() == '/') {
            rule.foldersOnly = true;
            pattern.pop_back();
        }
        rule.onPath = pattern.find('/') != std::string::npos;
        if (rule.onPath) {
            rule.pieces = PiecesOf(pattern);
            // "/" alone, or "!" and slashes, name nothing.
            if (rule.pieces.empty())
                continue;
            anyOnPath_ = true;
        } else if (pattern.empty()) {
            continue;
        }
        rule.glob = std::move(pattern);
        rules_.push_back(std::move(rule));
    }
}

const std::vector<std::string>& CNameFilter::VersionControlPatterns()
{
    static const std::vector<std::string> patterns = {".git/", ".hg/", ".svn/", "CVS/"};
    return patterns;
}

std::vector<std::string> CNameFilter::Split(std::string_view text)
{
    std::vector<std::string> patterns;
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty()) {
        const std::size_t end = text.find(';');
        std::string_view piece = text.substr(0, end);
        while (!piece.empty() && isBlank(piece.front()))
            piece.remove_prefix(1);
        while (!piece.empty() && isBlank(piece.back()))
            piece.remove_suffix(1);
        if (!piece.empty())
            patterns.emplace_back(piece);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return patterns;
}

std::string CNameFilter::Join(const std::vector<std::string>& patterns)
{
    std::string text;
    for (const std::string& pattern : patterns) {
        if (!text.empty())
            text += "; ";
        text += pattern;
    }
    return text;
}

std::vector<std::string> CNameFilter::UserPatterns(const ComparisonSettings& settings)
{
    std::vector<std::string> patterns = Split(settings.exclude);
    patterns.insert(patterns.end(), settings.excludeForRun.begin(), settings.excludeForRun.end());
    return patterns;
}

bool CNameFilter::Excludes(std::string_view path, bool isFolder) const
{
    const std::size_t slash = path.rfind('/');
    const std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    // A path is taken apart only when some pattern looks at it.
    const std::vector<std::string> parts = anyOnPath_ ? PiecesOf(path) : std::vector<std::string>();
    // Later patterns override earlier ones, so the first match from the end
    // decides.
    for (auto rule = rules_.rbegin(); rule != rules_.rend(); ++rule) {
        if (rule->foldersOnly && !isFolder)
            continue;
        // Hidden names are matched like any other ("*" takes ".git" too), as
        // in a .gitignore file: a filter is about what to leave out.
        const bool matches = rule->onPath ? MatchesPieces(rule->pieces, 0, parts, 0)
                                          : ::fnmatch(rule->glob.c_str(), name.c_str(), 0) == 0;
        if (matches)
            return !rule->keeps;
    }
    return false;
}

// Each piece of the pattern is a glob on one piece of the path, so "*" never
// crosses a "/". "**" takes any number of pieces, and at the end at least one:
// "logs/**" is what is inside logs, not logs itself.
bool CNameFilter::MatchesPieces(const std::vector<std::string>& pieces, std::size_t piece,
                                const std::vector<std::string>& parts, std::size_t part)
{
    for (; piece < pieces.size(); ++piece, ++part) {
        if (pieces[piece] == "**") {
            if (piece + 1 == pieces.size())
                return part < parts.size();
            for (std::size_t skip = part; skip <= parts.size(); ++skip) {
                if (MatchesPieces(pieces, piece + 1, parts, skip))
                    return true;
            }
            return false;
        }
        if (part == parts.size() || ::fnmatch(pieces[piece].c_str(), parts[part].c_str(), 0) != 0)
            return false;
    }
    return part == parts.size();
}
