#pragma once

#include "engine/text_buf.h"

#include <limits>
#include <string>
#include <vector>

class QSettings;

// The settings that steer a file comparison, as one value: the document
// compares with one, the report starts from the stored one and overrides
// fields for a single run, and the Properties dialog edits a copy.
struct ComparisonSettings
{
    // The shortest runs of equal lines (text) or bytes (binary) that count as
    // common content.
    int txtBlockSize = 2;
    int binBlockSize = 10;
    // How far from the start of two unmatched stretches a match is searched.
    // The largest value, the default, sets no limit: content found anywhere
    // in the other file is matched, however far it moved. The engine needs
    // no limit to be fast; a smaller one is for users who want a match
    // searched only near where the content was.
    static constexpr int kNoLimit = std::numeric_limits<int>::max();
    int txtLimit = kNoLimit;
    int binLimit = kNoLimit;
    bool ignoreCase = false;
    bool ignoreBlanks = false;
    // Directories: name patterns of entries left out of both trees, separated
    // by ";" (CNameFilter); the folders of version control systems left out
    // too; and names paired with their letter case folded, for trees copied
    // from file systems that fold it. Off, names pair byte for byte, as Linux
    // tells them apart.
    std::string exclude;
    bool skipVersionControl = false;
    bool ignoreNameCase = false;
    // Patterns given for one run only (the command line's --exclude), each
    // one whole, so that it may hold a ";" or start with a blank; they apply
    // after exclude and are never stored.
    std::vector<std::string> excludeForRun;

    // A moved block whose lines were edited on the way shows as one move
    // with its edits inside (CEditedMoves), not as a scatter of small moves;
    // off, the blocks show as the engine found them.
    bool joinEditedMoves = true;
    // Kinds of blanks that do not count, beside ignoreBlanks (which takes
    // them all): a change in the amount of blanks, as diff -b, and blanks at
    // a line's end, as diff -Z.
    bool ignoreSpaceChange = false;
    bool ignoreTrailingSpace = false;
    // The encodings the two files are read in, named as iconv names them;
    // empty, each file's is found from its bytes (CTextEncoding). A choice
    // for one comparison of one pair, never stored.
    std::string firstEncoding{};
    std::string secondEncoding{};
    // Changes that are unimportant (CLineFilter): those whose lines all
    // match one of these patterns, stored one a line; and, with
    // ignoreBlankLines, those whose lines are all blank.
    std::vector<std::string> lineFilters{};
    bool ignoreBlankLines = false;
    // Directories: entries only in one tree pair by content when they are
    // the same bytes, or text files with at least this percentage of their
    // lines in common (a file renamed or moved); 0 pairs by name only.
    static constexpr int kDefaultRenameSimilarity = 50;
    int renameSimilarity = kDefaultRenameSimilarity;
    // Directories: blocks of text that left one file and arrived in another
    // are found across the tree (CMovesBetweenFiles); it costs a comparison
    // of every changed pair, so it is asked for.
    bool movesBetweenFiles = false;
    // Directories: a pair of text files that differ byte for byte is compared
    // again line by line under the text options above (letter case, blanks,
    // line filters, encodings; line ends never count), and one with no
    // relevant difference is not modified. Off, pairs are compared byte for
    // byte only.
    bool dirTextOptions = false;

    // What makes two lines equal under these settings.
    TextOptions Text() const
    {
        return {ignoreCase, ignoreBlanks, ignoreSpaceChange, ignoreTrailingSpace};
    }

    // The "Settings" section of the store. A key the store lacks, or a value
    // that is no number, keeps the field's current value; a flag is true for
    // any number but 0. The loaded values are corrected.
    void Load(QSettings& store);
    void Save(QSettings& store) const;
    // Load on the user's own store; nothing is read when its files are not
    // regular files (CSettingsStore::FilesAreReadable).
    void Load();

    // An edited store can hold values no comparison can use: a block size
    // below 1 becomes 1, a negative limit 0, a similarity is kept within 0
    // to 100.
    void Correct();

    friend bool operator==(const ComparisonSettings&, const ComparisonSettings&) = default;
};
