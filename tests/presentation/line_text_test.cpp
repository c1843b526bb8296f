#include "presentation/line_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DECODING_CASE
{
    const char* name;
    std::string bytes;
    bool utf8;
    QString decoded;
};

// One byte that is not UTF-8 makes the whole line Latin-1, so no byte is
// lost or joined with its neighbours.
TEST(LineText, DecodesAWholeLineAsUtf8OrElseAsLatin1)
{
    const std::vector<DECODING_CASE> cases = {
        {"ascii", "plain", true, QStringLiteral("plain")},
        {"utf8", "caf\xC3\xA9", true, QStringLiteral("caf\u00E9")},
        {"latin1", "caf\xE9", false, QStringLiteral("caf\u00E9")},
        {"mixed", "\xC3\xA9\xFF", false, QStringLiteral("\u00C3\u00A9\u00FF")},
        {"cut sequence", "\xE2\x82", false, QStringLiteral("\u00E2\u0082")},
        {"empty", "", true, QString()},
    };
    for (const DECODING_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const CLineText line(c.bytes);
        EXPECT_EQ(line.IsUtf8(), c.utf8);
        EXPECT_EQ(line.Decoded(), c.decoded);
        EXPECT_EQ(QString::fromUtf8(line.Utf8()), c.decoded);
    }
}

TEST(LineText, ShowsTabsAsBlanksAndCutsLongLinesBetweenCharacters)
{
    EXPECT_EQ(CLineText("\tx\t").Shown(3), QStringLiteral("   x   "));
    EXPECT_EQ(CLineText("\tx\t").Decoded(), QStringLiteral("\tx\t"));
    EXPECT_EQ(CLineText("\tx").Utf8(2), "  x");
    EXPECT_EQ(CLineText("\tx").Utf8(), "\tx");

    // Two columns are at most twelve bytes: the cut falls before the
    // euro sign whose bytes it would split.
    const std::string euros = "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC";
    EXPECT_EQ(CLineText(euros).Shown(4, 2), QStringLiteral("\u20AC\u20AC\u20AC\u20AC"));
    EXPECT_EQ(CLineText(euros).Shown(4), QString(5, QChar(0x20AC)));
    EXPECT_EQ(CLineText(std::string(100, 'a')).Shown(4, 0).size(), 4);
}

// A span of changed bytes never splits a character, and a piece is decoded
// as its whole line is, even where the piece alone would be valid UTF-8.
TEST(LineText, SpansAndPiecesKeepToTheLinesCharacters)
{
    const CLineText utf8("a\xC3\xA9z");
    EXPECT_EQ(utf8.CharacterEdge(2), 3u);
    EXPECT_EQ(utf8.CharacterEdge(-5), 0u);
    EXPECT_EQ(utf8.CharacterEdge(99), 4u);
    EXPECT_EQ(utf8.ShownPrefix(2, 4), QStringLiteral("a\u00E9"));

    const CLineText latin1("\xC3\xA9\xFF");
    EXPECT_EQ(latin1.CharacterEdge(1), 1u);
    const CLineText piece = latin1.Piece(0, 2);
    EXPECT_FALSE(piece.IsUtf8());
    EXPECT_EQ(piece.Decoded(), QStringLiteral("\u00C3\u00A9"));
    EXPECT_EQ(latin1.Piece(9, 1).Decoded(), QString());
}

} // namespace
