#pragma once

#include "engine/text_buf.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Where two lines that stand at the same place of a comparison differ, as
// byte spans of each line. Word tokens are compared first; inside a word
// that changed into one other word, its characters. Used by the views and
// the reports alike, so it depends only on the two lines and the options.
struct LineChanges
{
    struct Span
    {
        int start;
        int length;

        friend bool operator==(const Span&, const Span&) = default;
    };
    std::vector<Span> first;
    std::vector<Span> second;

    bool empty() const { return first.empty() && second.empty(); }
};

// Lines longer than this are not marked: a token diff of minified or
// generated lines costs more than the marks help anyone read.
inline constexpr int kLongestMarkedLine = 4000;

// The byte spans of each line that differ from the other line. Nothing is
// marked for differences the options ignore (letter case, blanks), nor when
// either line is longer than kLongestMarkedLine bytes.
LineChanges FindLineChanges(std::string_view first, std::string_view second, bool ignoreCase,
                            bool ignoreBlanks);
// The same under every option of the comparison: with ignoreSpaceChange two
// runs of blanks are alike, and with it or ignoreTrailingSpace the blanks at
// a line's end are not marked.
LineChanges FindLineChanges(std::string_view first, std::string_view second,
                            const TextOptions& options);

// The keys by which two lines are judged alike: of each word or other token
// as FindLineChanges splits them, every two neighbouring bytes, or the token
// itself where it is a single byte; each key hashed (with the letter case
// folded when it is ignored), all of them sorted. Pairs of bytes rather than
// whole words, so that a word edited by a letter still counts as mostly
// shared, and a long word weighs more than a bracket. Blanks are left out:
// runs of blanks stand in nearly every line, so sharing them says nothing
// about two lines being one line edited.
std::vector<std::uint64_t> LineLikenessKeys(std::string_view line, bool ignoreCase);
