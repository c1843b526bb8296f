/*
 * Checks how raw bytes are read as text. Detect is run over a table of cases; each names the
 * encodings the reading may report, whether a byte-order mark was seen, and the UTF-8 text that
 * results. When Detect gives no reading, the content counts as binary. DecodeAs is checked with a
 * chosen encoding name, which is used whatever the bytes look like. A last test covers name
 * lookup, display names and descriptions.
 */
#include "document/text_encoding.h"
#include "wide_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Turns a byte string into the vector of chars that Detect and DecodeAs take.
std::vector<char> Chars(const std::string& bytes)
{
    return {bytes.begin(), bytes.end()};
}

// The text a reading gives, as UTF-8: the decoded text, or the bytes after
// the mark.
std::string TextOf(const CTextEncoding::DECODED& reading, const std::string& bytes)
{
    // A reading without decoded text is taken to keep the file's own bytes, so only the mark's
    // length is cut off. The Utf8Marked case, for one, expects "a\r\n".
    if (reading.text)
        return {reading.text->begin(), reading.text->end()};
    return bytes.substr(static_cast<std::size_t>(reading.markLength));
}

// A parameter of the Detect test. bom and text have defaults, so a binary case gives only a name,
// bytes and an empty set.
struct DETECT_CASE
{
    const char* name;
    std::string bytes;
    // The encodings the reading may name; empty for binary content.
    std::set<std::string> encodings;
    bool bom = false;
    std::string text = {};

    // Lets GoogleTest print a case by its name in failure messages instead of as raw bytes.
    friend void PrintTo(const DETECT_CASE& c, std::ostream* out) { *out << c.name; }
};

// Shift_JIS for "日本語のテキストです。これは試験です。"
const std::string kShiftJis =
    "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67\x82\xc5\x82\xb7\x81\x42"
    "\x82\xb1\x82\xea\x82\xcd\x8e\x8e\x8c\xb1\x82\xc5\x82\xb7\x81\x42\n";
// The UTF-8 text a Shift_JIS reading of kShiftJis must give.
const std::string kJapanese = "日本語のテキストです。これは試験です。\n";

// A case that accepts two names, such as Latin1, leaves the detector free to pick either.
// Windows1252 holds bytes in 0x80 to 0x9F, which ISO-8859-1 leaves as control codes, so it must
// name Windows-1252. The binary cases hold a NUL or escape byte, a UTF-16 mark followed by control
// units, or UTF-16 with an unpaired high surrogate, and must get no reading at all.
const DETECT_CASE kDetectCases[] = {
    {"Empty", "", {"UTF-8"}, false, ""},
    {"Ascii", "plain text\n", {"UTF-8"}, false, "plain text\n"},
    {"Utf8", "caf\xc3\xa9\n", {"UTF-8"}, false, "caf\xc3\xa9\n"},
    {"Utf8Marked",
     "\xEF\xBB\xBF"
     "a\r\n",
     {"UTF-8"},
     true,
     "a\r\n"},
    {"Utf16LeMarked", Utf16Le("a\r\nb"), {"UTF-16LE"}, true, "a\r\nb"},
    {"Utf16BeMarked", WideText("a\nb\n", 2, true, true), {"UTF-16BE"}, true, "a\nb\n"},
    {"Utf32LeMarked", WideText("x\n", 4, false, true), {"UTF-32LE"}, true, "x\n"},
    {"Utf32BeMarked", WideText("x\n", 4, true, true), {"UTF-32BE"}, true, "x\n"},
    {"Utf16LeUnmarked", Utf16Le("hello\nworld\n", false), {"UTF-16LE"}, false, "hello\nworld\n"},
    {"Utf16BeUnmarked", WideText("hello\n", 2, true, false), {"UTF-16BE"}, false, "hello\n"},
    {"Utf32LeUnmarked", WideText("hi\n", 4, false, false), {"UTF-32LE"}, false, "hi\n"},
    {"Utf32BeUnmarked", WideText("hi\n", 4, true, false), {"UTF-32BE"}, false, "hi\n"},
    {"Latin1",
     "Gr\xfc\xdf"
     "e aus K\xf6ln, sch\xf6ne Stra\xdf"
     "e.\n",
     {"ISO-8859-1", "Windows-1252"},
     false,
     "Grüße aus Köln, schöne Straße.\n"},
    {"Windows1252",
     "Le caf\xe9 co\xfbte 3 \x80 \x96 \xab tr\xe8s \xbb cher.\n",
     {"Windows-1252"},
     false,
     "Le café coûte 3 € – « très » cher.\n"},
    {"ShiftJis", kShiftJis, {"Shift_JIS"}, false, kJapanese},
    // A UTF-8 file with a stray Latin-1 byte stays UTF-8, so that its other
    // characters do not turn into a legacy encoding's.
    {"Utf8WithAStrayByte", "na\xc3\xafve caf\xe9\n", {"UTF-8"}, false, "na\xc3\xafve caf\xe9\n"},
    // Binary: control bytes in text of no encoding.
    {"Nul", std::string("a\0b", 3), {}},
    {"Escape", "\x1b[m", {}},
    {"TwoUnitsOneLatin", std::string("abc\0", 4), {}},
    {"ZerosInBothPlaces",
     std::string("\x7f"
                 "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0",
                 16),
     {}},
    {"Utf16MarkBeforeControls", "\xFF\xFE" + std::string("\x01\0\x02\0", 4), {}},
    {"Utf16WithAnUnpairedSurrogate",
     Utf16Le("abcdefgh", false) + std::string("\x00\xD8", 2) + Utf16Le("ijklmnop", false),
     {}},
};

// A parameterised fixture with no state of its own; each instance gets one DETECT_CASE.
class Detect : public ::testing::TestWithParam<DETECT_CASE>
{
};

} // namespace

TEST_P(Detect, NamesTheEncodingAndDecodesTheText)
{
    const DETECT_CASE& c = GetParam();
    const std::optional<CTextEncoding::DECODED> reading = CTextEncoding::Detect(Chars(c.bytes));
    // An empty set means binary content, so Detect must give no reading. The streamed encoding is
    // evaluated only when the expectation fails, that is, when a reading exists.
    if (c.encodings.empty()) {
        EXPECT_FALSE(reading) << reading->form.encoding;
        return;
    }
    ASSERT_TRUE(reading);
    // count on a set is 0 or 1, so this passes when the named encoding is any of the accepted
    // ones.
    EXPECT_TRUE(c.encodings.count(reading->form.encoding)) << reading->form.encoding;
    EXPECT_EQ(reading->form.bom, c.bom);
    EXPECT_EQ(TextOf(*reading, c.bytes), c.text);
}

// Each instance is named after its case, so a failure reads as
// Cases/Detect.NamesTheEncodingAndDecodesTheText/ShiftJis.
INSTANTIATE_TEST_SUITE_P(Cases, Detect, ::testing::ValuesIn(kDetectCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// A DecodeAs case: the bytes, the encoding asked for, and the canonical name the reading must
// report. The name is empty when the bytes must be refused as binary.
struct CHOSEN_CASE
{
    const char* name;
    std::string bytes;
    std::string encoding;
    // The name the reading gives; empty for binary content.
    std::string named;
    bool bom = false;
    std::string text = {};
};

} // namespace

// A chosen encoding is how the bytes are read, whatever they look like: a
// sequence it does not allow reads as U+FFFD, and UTF-8 keeps the bytes.
TEST(DecodeAs, ReadsTheBytesInTheChosenEncoding)
{
    // The name asked for may be an alias in either case, like "utf8", and the reading reports the
    // canonical spelling. Plain UTF-16 follows a mark's byte order and is little-endian without
    // one. An odd last byte of UTF-16 becomes U+FFFD, whose UTF-8 is EF BF BD. "ab" in UTF-16LE
    // read as UTF-8 keeps its NUL bytes, so it is refused.
    const std::vector<CHOSEN_CASE> cases = {
        {"UTF-8 read as Windows-1252", "caf\xc3\xa9", "windows-1252", "Windows-1252", false,
         "caf\xc3\x83\xc2\xa9"},
        {"Latin-1 kept as UTF-8", "caf\xe9", "utf8", "UTF-8", false, "caf\xe9"},
        {"UTF-8 mark taken off", "\xEF\xBB\xBFx", "UTF-8", "UTF-8", true, "x"},
        {"UTF-16 of the mark's order", WideText("ab", 2, true, true), "UTF-16", "UTF-16BE", true,
         "ab"},
        {"UTF-16 without a mark is little-endian", Utf16Le("ab", false), "utf-16", "UTF-16LE",
         false, "ab"},
        {"an odd last byte of UTF-16", Utf16Le("ab", false) + "c", "UTF-16LE", "UTF-16LE", false,
         "ab\xEF\xBF\xBD"},
        {"KOI8-R", "\xf0\xd2\xc9\xd7\xc5\xd4", "KOI8-R", "KOI8-R", false, "Привет"},
        {"controls in the chosen encoding are binary", Utf16Le("a\x01", false), "UTF-16LE", ""},
        {"controls read as UTF-8 are binary", Utf16Le("ab", false), "UTF-8", ""},
    };
    for (const CHOSEN_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<CTextEncoding::DECODED> reading =
            CTextEncoding::DecodeAs(Chars(c.bytes), c.encoding);
        // An empty expected name means DecodeAs must give no reading.
        if (c.named.empty()) {
            EXPECT_FALSE(reading);
            continue;
        }
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->form.encoding, c.named);
        EXPECT_EQ(reading->form.bom, c.bom);
        EXPECT_EQ(TextOf(*reading, c.bytes), c.text);
    }
}

TEST(TextEncoding, KnowsTheNamesTheSystemDecodes)
{
    // Every offered name must be one that IsKnown accepts. Aliases in either case are known, while
    // an unknown or empty name is not.
    for (const std::string& offered : CTextEncoding::Offered())
        EXPECT_TRUE(CTextEncoding::IsKnown(offered)) << offered;
    EXPECT_TRUE(CTextEncoding::IsKnown("latin1"));
    EXPECT_TRUE(CTextEncoding::IsKnown("utf-16"));
    EXPECT_FALSE(CTextEncoding::IsKnown("no-such-encoding"));
    EXPECT_FALSE(CTextEncoding::IsKnown(""));
    EXPECT_EQ(CTextEncoding::DisplayName("cp1252"), "Windows-1252");
    EXPECT_EQ(CTextEncoding::DisplayName("shift_jis"), "Shift_JIS");
    // A form that carries a mark is described with " with BOM" after its name.
    EXPECT_EQ(CTextEncoding::Describe({"UTF-16LE", true}), "UTF-16LE with BOM");
}
