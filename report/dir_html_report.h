#pragma once

#include "directory/moves_between_files.h"
#include "document/comparison_settings.h"

#include <string>
#include <vector>

class CAppearanceSettings;
class CDiffDoc;
class CHtmlPage;
class CDirNodeList;
class COutputBuffer;
struct CDirNode;

// A directory comparison as one HTML page: the composite tree with the
// status icon of every entry, then each modified file pair compared line by
// line (or byte by byte) in a section of its own that opens on a click. The
// sections are bounded, per file and for the whole page, so that a tree of
// large generated files still gives a page a browser can open; a note says
// where a bound cut a section short or left it out. The page's rows go to
// the differences of every modified file first, and only the rows left over
// to their identical lines, so that many files that differ a little are all
// shown before one long file's unchanged lines.
class CDirHtmlReport
{
public:
    // Input bytes a file pair may have (the larger of the two) to be compared
    // on the page: beyond it the comparison alone is the better tool.
    static constexpr long long kMostFileBytes = 4LL << 20;
    // Rows of one file's listing, and of all listings of the page together:
    // a browser lays out a hundred thousand table rows in a few seconds.
    static constexpr long long kMostFileRows = 20000;
    static constexpr long long kMostPageRows = 100000;

    // The input bytes of the comparisons kept from the page's plan until
    // they are written; others are compared again when their turn comes.
    static constexpr long long kMostKeptBytes = 64LL << 20;

    // settings: how the file pairs are compared. brief: identical entries
    // are left out of the tree.
    CDirHtmlReport(COutputBuffer& out, const CAppearanceSettings& look,
                   const ComparisonSettings& settings, bool sideBySide, bool brief = false);
    ~CDirHtmlReport();
    CDirHtmlReport(const CDirHtmlReport&) = delete;
    CDirHtmlReport& operator=(const CDirHtmlReport&) = delete;

    // moves, when given, are listed under the tree, each end linked to its
    // file's section when the file has one.
    void Write(const CDirNodeList& first, const CDirNodeList& second,
               const std::vector<CMovesBetweenFiles::MOVE>* moves = nullptr);

private:
    struct SECTION;

    void WriteTree(const CDirNodeList& first, const CDirNodeList& second);
    void WriteEntry(const CDirNode& node, int section);
    void WriteMoves(const std::vector<CMovesBetweenFiles::MOVE>& moves);
    std::string MoveEnd(const std::string& path, int line, int count, bool inFirst) const;
    // Compares the modified pairs and shares the page's rows out among them.
    void PlanSections(const CDirNodeList& first, const CDirNodeList& second);
    void Compare(const CDirNodeList& first, const CDirNodeList& second, SECTION& section) const;
    void CountRows(SECTION& section) const;
    void WriteSection(CHtmlPage& page, const CDirNodeList& first, const CDirNodeList& second,
                      SECTION& section, int index);
    void WriteListing(const CDiffDoc& doc, const SECTION& section, int index);
    // Whether the page shows the comparison of a file pair: a modified pair
    // of regular files.
    static bool HasSection(const CDirNode& node);
    static std::string SectionId(int section);

    COutputBuffer& out_;
    const CAppearanceSettings& look_;
    ComparisonSettings settings_;
    bool sideBySide_;
    bool brief_;
    std::vector<SECTION> sections_;
};
