#include "app/visible_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct VISIBLE_CASE
{
    const char* name;
    std::string bytes;
    CVisibleText::Tabs tabs;
    std::string shown;

    friend void PrintTo(const VISIBLE_CASE& c, std::ostream* out) { *out << c.name; }
};

// clang-format off
const VISIBLE_CASE kVisibleCases[] = {
    {"OtherTextStays", "caf\xC3\xA9 \xE2\x82\xAC \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", CVisibleText::EscapeTabs,
     "caf\xC3\xA9 \xE2\x82\xAC \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
    {"ControlBytes", std::string("a\nb\rc\x1b" "d\x01\x7f", 9), CVisibleText::EscapeTabs,
     "a\\nb\\rc\\ed\\x01\\x7f"},
    {"TabsOfNames", "a\tb", CVisibleText::EscapeTabs, "a\\tb"},
    {"TabsOfLines", "a\tb\r", CVisibleText::KeepTabs, "a\tb\\r"},
    // U+202A to U+202E.
    {"EmbeddingsAndOverrides", "\xE2\x80\xAA" "a\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD\xE2\x80\xAE",
     CVisibleText::KeepTabs, "\\u202aa\\u202b\\u202c\\u202d\\u202e"},
    // U+2066 to U+2069.
    {"Isolates", "\xE2\x81\xA6\xE2\x81\xA7x\xE2\x81\xA8\xE2\x81\xA9", CVisibleText::EscapeTabs,
     "\\u2066\\u2067x\\u2068\\u2069"},
    // U+2029, U+202F, U+2065, U+206A and the right-to-left mark U+200F
    // reorder nothing.
    {"NeighboursStay", "\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xE2\x80\x8F",
     CVisibleText::EscapeTabs, "\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xE2\x80\x8F"},
    {"CutSequenceStays", "a\xE2\x80", CVisibleText::EscapeTabs, "a\xE2\x80"},
    // A terminal reading UTF-8 reorders on the three bytes even in a line that
    // is not UTF-8 as a whole.
    {"InsideOtherBytes", "\xE9\xE2\x80\xAE\xFF", CVisibleText::KeepTabs, "\xE9\\u202e\xFF"},
};
// clang-format on

class VisibleText : public ::testing::TestWithParam<VISIBLE_CASE>
{
};

} // namespace

TEST_P(VisibleText, EscapesWhatWouldMoveTheCursorOrReorderTheRow)
{
    EXPECT_EQ(CVisibleText::Escaped(GetParam().bytes, GetParam().tabs), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, VisibleText, ::testing::ValuesIn(kVisibleCases),
                         [](const auto& info) { return std::string(info.param.name); });
