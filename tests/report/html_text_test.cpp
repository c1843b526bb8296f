/*
 * Checks the HTML text helpers of CHtmlText. Escaped must leave nothing a parser reads as markup,
 * while keeping tab, line feed and other UTF-8 as they are. Name wraps a name in bdi and writes
 * line breaks, tabs and the override as visible escapes. AppendLine widens tabs and escapes a
 * line. The escape cases form one table, and each row runs as its own parameterized test named
 * after that row.
 */
#include "presentation/line_text.h"
#include "report/html_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One escape case. The name becomes the gtest case name, so it may hold only letters, digits and
// underscores.
struct HTML_TEXT_CASE
{
    const char* name;
    std::string input;
    std::string escaped;
};

// clang-format off
const HTML_TEXT_CASE kEscapeCases[] = {
    {"MarkupCharacters", "<a href=\"x\">&amp;</a>", "&lt;a href=&quot;x&quot;&gt;&amp;amp;&lt;/a&gt;"},
    {"TabAndLineFeedStay", "a\tb\nc", "a\tb\nc"},
    // A parser would fold a raw carriage return into a line feed.
    {"CarriageReturnAsReference", "a\rb", "a&#13;b"},
    // XML allows neither, even as references.
    {"OtherControlCharacters", std::string("a\x01" "b\x1b", 4), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"},
    {"NonCharacters", "\xEF\xBF\xBE\xEF\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"OtherUtf8Stays", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
};
// clang-format on

class HtmlTextEscape : public ::testing::TestWithParam<HTML_TEXT_CASE>
{
};

} // namespace

TEST_P(HtmlTextEscape, LeavesNothingAParserReadsAsMarkup)
{
    EXPECT_EQ(CHtmlText::Escaped(GetParam().input), GetParam().escaped);
}

INSTANTIATE_TEST_SUITE_P(Cases, HtmlTextEscape, ::testing::ValuesIn(kEscapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HtmlText, NamesKeepToTheirRowAndLinesWidenTabs)
{
    EXPECT_EQ(CHtmlText::Name("a\nb<c>"), "<bdi>a\\nb&lt;c&gt;</bdi>");
    EXPECT_EQ(CHtmlText::Name("tab\there"), "<bdi>tab\\there</bdi>");
    // A name written backwards shows the override that turns it.
    EXPECT_EQ(CHtmlText::Name("a\xE2\x80\xAEgpj.exe"), "<bdi>a\\u202egpj.exe</bdi>");
    std::string line;
    // With a tab width of 3, each tab in this line comes out as three spaces, and the ampersand
    // becomes a reference.
    CHtmlText::AppendLine(line, CLineText("\tx & y\t"), 3);
    EXPECT_EQ(line, "   x &amp; y   ");
    line.clear();
    // A byte that is not valid UTF-8 on its own comes out as a two-byte sequence. So the line is
    // converted to UTF-8, and the bracket is escaped, before the text is appended.
    CHtmlText::AppendLine(line, CLineText("\xE9<"), 4);
    EXPECT_EQ(line, "\xC3\xA9&lt;");
}
