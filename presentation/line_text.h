#pragma once

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>

// A line of an input as the user reads it, in the window and in every
// report: its bytes decoded as UTF-8 where the whole line is valid UTF-8, and
// otherwise each byte as its Latin-1 character, so that no byte is ever lost
// or merged with its neighbours; shown with each tab as tabSize blanks. The
// choice is made once for the whole line: a piece of it (a span of changed
// characters) is decoded the way the line is.
class CLineText
{
public:
    explicit CLineText(std::string_view bytes);

    bool IsUtf8() const { return utf8_; }
    std::string_view Bytes() const { return bytes_; }

    // The bytes from..from+count, decoded the way the whole line is.
    CLineText Piece(std::size_t from, std::size_t count) const;

    // The decoded line, tabs kept.
    QString Decoded() const;
    // The line as shown, each tab widened. maxColumns >= 0 asks only for
    // enough of it to reach that many columns: a character never takes more
    // than four bytes nor less than a column, so a very long line is cut
    // long before it is decoded, and never inside a character.
    QString Shown(int tabSize, long long maxColumns = -1) const;
    // The first cut bytes as shown, cut moved forward to the next
    // character's first byte: where a span of changed bytes starts on screen.
    QString ShownPrefix(int cut, int tabSize) const;
    // A byte place moved forward to the first byte of a character, so that
    // a span never splits one.
    std::size_t CharacterEdge(int at) const;
    // The decoded line as UTF-8 bytes, for pages and files: tabs widened
    // when tabSize >= 0, kept otherwise.
    std::string Utf8(int tabSize = -1) const;

private:
    CLineText(std::string_view bytes, bool utf8) : bytes_(bytes), utf8_(utf8) {}
    QString Decode(std::size_t count) const;

    std::string_view bytes_;
    bool utf8_;
};
