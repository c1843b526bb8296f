#pragma once

#include "document/comparison_settings.h"

#include <stop_token>
#include <string>
#include <vector>

class CDirNodeList;
class CTextBuf;

// Blocks of text that left one file of a tree and arrived in another: what a
// file pair lost, or a file only in the first tree held, found again in what
// another pair gained or a file only in the second tree holds. The removed
// stretches of all files and the added stretches of all files are each joined
// into one text, with a line between stretches that matches nothing, and the
// engine compares the two: its common runs are the moves, by the same greedy
// rule, longest first, as inside a file. The files are joined in the order of
// their paths, so the order a tree is listed in changes nothing.
class CMovesBetweenFiles
{
public:
    // One block: its place in the first tree's file and in the second's,
    // lines counted from 1; the two hold the same lines.
    struct MOVE
    {
        std::string fromPath;
        int fromLine = 0;
        std::string toPath;
        int toLine = 0;
        int count = 0;

        friend bool operator==(const MOVE&, const MOVE&) = default;
    };

    // A move takes at least this many lines (and the text block size), and
    // this many letters or digits: braces and blank lines are everywhere and
    // moved nowhere.
    static constexpr int kFewestLines = 3;
    static constexpr int kFewestAlphanumerics = 20;

    // The trees as a directory comparison classified them; text files are
    // compared under the settings' text options and block size.
    CMovesBetweenFiles(const CDirNodeList& first, const CDirNodeList& second,
                       ComparisonSettings settings);

    // Every move, in the order of where they came from. A stop asked for
    // through stop ends the search with what was found.
    std::vector<MOVE> Find(const std::stop_token& stop) const;

private:
    // A run of lines of one file that only one side holds.
    struct STRETCH
    {
        const std::string* path;
        // The pair or the one-sided file it comes from.
        int origin;
        int line;
        int count;
        // The file's buffer, held while the joined texts are made.
        const CTextBuf* text;
    };
    struct SIDES;

    void Collect(SIDES& sides, const std::stop_token& stop) const;
    static std::vector<char> Joined(const std::vector<STRETCH>& stretches, char side,
                                    std::vector<int>& startOf);
    static bool HasEnoughText(const CTextBuf& text, int line, int count);

    const CDirNodeList& first_;
    const CDirNodeList& second_;
    ComparisonSettings settings_;
};
