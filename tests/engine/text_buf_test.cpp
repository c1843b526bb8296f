/*
 * Checks the text buffer's rules: how raw bytes split into lines around CR and LF, when two lines
 * count as equal under the case and blank options, whether the comparison's line ids agree with
 * that equality, how wide the widest line is, how many display columns a line takes and which
 * UTF-8 sequences are well formed. Each test builds buffers from strings through MakeText and runs
 * a table of cases, each under SCOPED_TRACE so that a failure names its case. Equality is asked in
 * both argument orders, and through the ids as well as directly.
 */
#include "engine/line_ids.h"
#include "engine/text_buf.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A failed SetData is recorded as a test failure, but the buffer is still returned, so the checks
// that follow still run and report too.
std::unique_ptr<CTextBuf> MakeText(const std::string& content)
{
    auto buf = std::make_unique<CTextBuf>("t.txt");
    EXPECT_TRUE(buf->SetData(std::vector<char>(content.begin(), content.end())));
    return buf;
}

// The comparison sees lines only through their ids, so the ids of the first
// lines of a and b must agree with the rule for equal lines, in both
// directions.
void ExpectIdsAgree(const CTextBuf& a, const CTextBuf& b, const TextOptions& options, bool equal)
{
    // Ids are made for the pair (a, b) and again for (b, a); in each, only the first line's id on
    // either side is compared.
    const CLineIds ids(a, b, options);
    EXPECT_EQ(ids.First()[0] == ids.Second()[0], equal);
    const CLineIds reversed(b, a, options);
    EXPECT_EQ(reversed.First()[0] == reversed.Second()[0], equal);
}

// Each line is copied by the length GetLine reports. An inner CR therefore stays in the string,
// and the text needs no terminator.
std::vector<std::string> Lines(const CTextBuf& buf)
{
    std::vector<std::string> lines;
    for (int n = 0; n < buf.lineCount(); ++n) {
        int length = 0;
        const char* text = buf.GetLine(n, &length);
        lines.emplace_back(text, static_cast<std::size_t>(length));
    }
    return lines;
}

struct LineCase
{
    const char* name;
    std::string content;
    std::vector<std::string> lines;
};

TEST(TextBufTest, SplitsLinesAndStripsCarriageReturnsAtTheEdges)
{
    // A final LF adds an empty last line, so "abc\r\nde\r\n" gives abc, de and an empty line. CRs
    // are dropped at the very start and just before each line end, but a CR between other
    // characters is kept.
    const std::vector<LineCase> cases = {
        {"empty", "", {}},
        {"no final LF", "abc", {"abc"}},
        {"final LF gives an empty last line", "abc\n", {"abc", ""}},
        {"CR LF", "abc\r\nde\r\n", {"abc", "de", ""}},
        {"leading CRs skipped", "\r\rabc\nx", {"abc", "x"}},
        {"only CRs", "\r\r\nx\r", {"", "x"}},
        {"CR inside stays part of the text", "a\rb\na\rc", {"a\rb", "a\rc"}},
        {"CRs before the end dropped", "ab\r\r\ncd\r", {"ab", "cd"}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto buf = MakeText(c.content);
        // GetCount must equal the number of lines read back.
        EXPECT_EQ(buf->GetCount(), static_cast<int>(c.lines.size()));
        EXPECT_EQ(Lines(*buf), c.lines);
    }
}

struct EqualityCase
{
    const char* a;
    const char* b;
    bool ignoreCase;
    bool ignoreBlanks;
    bool equal;
};

TEST(TextBufTest, ComparesLinesUnderTheOptions)
{
    // Each row gives a, b, ignoreCase, ignoreBlanks and the expected result. With blanks ignored,
    // "\n" has an empty first line and so equals a line of three spaces, but "ab" still differs
    // from "abc".
    const std::vector<EqualityCase> cases = {
        {"abc\r", "abc", false, false, true}, {"a\rb", "a\rc", false, false, false},
        {"a b", "ab", false, true, true},     {"  ab\t", "a b", false, true, true},
        {"a b", "ab", false, false, false},   {"Abc", "aBC", true, false, true},
        {"Abc", "aBC", false, false, false},  {"\xC4", "\xE4", true, false, false},
        {"a B", "Ab ", true, true, true},     {"\n", "   ", false, true, true},
        {"\n", "   ", false, false, false},   {"ab", "abc", false, true, false},
    };
    for (const EqualityCase& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const auto a = MakeText(c.a);
        const auto b = MakeText(c.b);
        int la = 0;
        int lb = 0;
        const char* p = a->GetLine(0, &la);
        const char* q = b->GetLine(0, &lb);
        // The two-flag form is checked here and the TextOptions form through the ids, so both must
        // agree on every row.
        EXPECT_EQ(CTextBuf::LinesEqual(p, la, q, lb, c.ignoreCase, c.ignoreBlanks), c.equal);
        EXPECT_EQ(CTextBuf::LinesEqual(q, lb, p, la, c.ignoreCase, c.ignoreBlanks), c.equal);
        ExpectIdsAgree(*a, *b, TextOptions{c.ignoreCase, c.ignoreBlanks}, c.equal);
    }
}

// A change in the amount of blanks (diff -b) and blanks at a line's end
// (diff -Z), each alone; lines and their ids agree in both directions.
TEST(TextBufTest, ComparesBlanksByAmountOrAtTheLineEndWhenAsked)
{
    struct BLANK_CASE
    {
        const char* a;
        const char* b;
        bool spaceChange;
        bool trailing;
        bool equal;
    };
    // With spaceChange, any run of blanks counts as one and blanks at the end vanish, but a blank
    // where there was none still differs, as with ab against a b. With trailing, only blanks at
    // the end are ignored.
    const BLANK_CASE cases[] = {
        {"a  b", "a b", true, false, true},   {"a\tb", "a b", true, false, true},
        {"ab", "a b", true, false, false},    {"  a", "\ta", true, false, true},
        {"a", " a", true, false, false},      {"a b  ", "a b", true, false, true},
        {"a b \t", "a b", false, true, true}, {"a  b", "a b", false, true, false},
        {" a", "a", false, true, false},      {"a\t", "a", false, true, true},
        {"a b", "a b", false, false, true},   {"a b ", "a b", false, false, false},
    };
    for (const BLANK_CASE& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const auto a = MakeText(c.a);
        const auto b = MakeText(c.b);
        int la = 0;
        int lb = 0;
        const char* p = a->GetLine(0, &la);
        const char* q = b->GetLine(0, &lb);
        // Case and all-blank ignoring are off here, so each row tests one blank option alone.
        const TextOptions options{false, false, c.spaceChange, c.trailing};
        EXPECT_EQ(CTextBuf::LinesEqual(p, la, q, lb, options), c.equal);
        EXPECT_EQ(CTextBuf::LinesEqual(q, lb, p, la, options), c.equal);
        ExpectIdsAgree(*a, *b, options, c.equal);
    }
}

TEST(TextBufTest, MaxWidthCountsTabsAsTabSizeAndTheLastLine)
{
    // With tab size 4, "a\tb" counts 1 + 4 + 1 = 6, wherever the tab falls. In "ab\nabcdef" the
    // last line, which has no LF, sets the width. "ab\r\n" is expected to measure 3.
    EXPECT_EQ(MakeText("a\tb\n")->GetMaxWidth(4), 6);
    EXPECT_EQ(MakeText("ab\nabcdef")->GetMaxWidth(4), 6);
    EXPECT_EQ(MakeText("")->GetMaxWidth(4), 0);
    EXPECT_EQ(MakeText("ab\r\n")->GetMaxWidth(4), 3);
}

struct COLUMNS_CASE
{
    const char* name;
    std::string line;
    long long columns;
};

TEST(TextBufTest, DisplayColumnsCountCodePointsOfValidUtf8AndBytesOtherwise)
{
    // A well-formed sequence counts as one column and each byte outside one as one. "caf\xC3\xA9
    // d\xC3\xA9j\xC3\xA0" is 12 bytes but 9 columns, and "\xC3\xA9\t." is 1 + 4 + 1 = 6.
    const std::vector<COLUMNS_CASE> cases = {
        {"ascii", "abc", 3},
        {"two-byte letters", "caf\xC3\xA9 d\xC3\xA9j\xC3\xA0", 9},
        {"three-byte sign", "\xE2\x82\xAC 5", 3},
        {"four-byte emoji", "\xF0\x9F\x98\x80", 1},
        {"tab in utf-8", "\xC3\xA9\t.", 6},
        {"latin-1 byte", "caf\xE9", 4},
        {"truncated sequence", "ab\xE2\x82", 4},
        {"overlong slash", "\xC0\xAF", 2},
        {"surrogate", "\xED\xA0\x80", 3},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 4},
        {"stray continuation",
         "a\x80"
         "b",
         3},
    };
    for (const COLUMNS_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CTextBuf::DisplayColumns(c.line.data(), c.line.size(), 4), c.columns);
    }
    // The widest line is measured the same way.
    EXPECT_EQ(MakeText("\xC3\xA9\xC3\xA9\xC3\xA9\nabcd\n")->GetMaxWidth(4), 4);
}

struct SEQUENCE_CASE
{
    const char* name;
    std::string bytes;
    std::size_t length;
};

// The one validity rule that the views and the JSON report share: what it
// accepts at the start of some bytes, and how far.
TEST(TextBufTest, Utf8SequenceLengthIsTheWellFormedSequenceAtTheStart)
{
    // Only a whole well-formed sequence at the start counts. A cut-short, overlong, surrogate or
    // out-of-range one gives 0, not the count of bytes read so far.
    const std::vector<SEQUENCE_CASE> cases = {
        {"nothing", "", 0},
        {"ascii", "a", 1},
        {"two bytes", "\xC3\xA9", 2},
        {"three bytes", "\xE2\x82\xAC", 3},
        {"four bytes", "\xF0\x9F\x98\x80", 4},
        {"highest code point", "\xF4\x8F\xBF\xBF", 4},
        {"stray continuation", "\x80", 0},
        {"overlong two bytes", "\xC1\xBF", 0},
        {"overlong three bytes", "\xE0\x9F\xBF", 0},
        {"surrogate", "\xED\xA0\x80", 0},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"cut short", "\xE2\x82", 0},
        {"ascii where a continuation belongs", "\xE2\x82x", 0},
        {"lead byte F5", "\xF5\x80\x80\x80", 0},
    };
    for (const SEQUENCE_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CTextBuf::Utf8SequenceLength(c.bytes.data(), c.bytes.size()), c.length);
        // Each input holds at most one sequence, so it is valid only when that sequence covers
        // every byte. Empty input is valid even though its length is 0.
        const bool whole = c.length == c.bytes.size();
        EXPECT_EQ(CTextBuf::IsValidUtf8(c.bytes.data(), c.bytes.size()), whole || c.bytes.empty());
    }
}

} // namespace
