/*
 * Holds one line's bytes as a view, with whether they are valid UTF-8 checked once in the
 * constructor; every conversion decodes as UTF-8 when they are and as Latin-1 otherwise. Piece
 * hands the parent's choice on, so that part of a line decodes like the whole line. Each tab
 * widens to tabSize blanks, not to the next tab stop.
 */
#include "presentation/line_text.h"

#include "engine/text_buf.h"

#include <algorithm>

namespace {

bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

QString WidenTabs(QString text, int tabSize)
{
    if (text.contains(QLatin1Char('\t')))
        text.replace(QLatin1Char('\t'), QString(std::max(tabSize, 0), QLatin1Char(' ')));
    return text;
}

void AppendLatin1(std::string& out, unsigned char byte)
{
    if (byte < 0x80) {
        out += static_cast<char>(byte);
        return;
    }
    // A Latin-1 byte of 0x80 or more becomes a two-byte UTF-8 sequence: 0xE9 gives 0xC3 0xA9.
    out += static_cast<char>(0xC0 | (byte >> 6));
    out += static_cast<char>(0x80 | (byte & 0x3F));
}

} // namespace

CLineText::CLineText(std::string_view bytes)
    : bytes_(bytes), utf8_(CTextBuf::IsValidUtf8(bytes.data(), bytes.size()))
{
}

CLineText CLineText::Piece(std::size_t from, std::size_t count) const
{
    // from is clamped so that substr never throws past the end; a count running past the end is
    // cut by substr itself.
    from = std::min(from, bytes_.size());
    return CLineText(bytes_.substr(from, count), utf8_);
}

QString CLineText::Decode(std::size_t count) const
{
    const auto length = static_cast<qsizetype>(std::min(count, bytes_.size()));
    return utf8_ ? QString::fromUtf8(bytes_.data(), length)
                 : QString::fromLatin1(bytes_.data(), length);
}

QString CLineText::Decoded() const
{
    return Decode(bytes_.size());
}

QString CLineText::Shown(int tabSize, long long maxColumns) const
{
    std::size_t cut = bytes_.size();
    if (maxColumns >= 0) {
        // A UTF-8 character has at most four bytes, so this many bytes always covers maxColumns
        // characters and one more; a negative maxColumns keeps the whole line.
        const long long maxBytes = maxColumns * 4 + 4;
        cut = static_cast<std::size_t>(std::min<long long>(static_cast<long long>(cut), maxBytes));
        // Cut before a character's first byte, never inside it.
        while (utf8_ && cut < bytes_.size() && cut > 0 && IsContinuationByte(bytes_[cut]))
            --cut;
    }
    return WidenTabs(Decode(cut), tabSize);
}

std::size_t CLineText::CharacterEdge(int at) const
{
    std::size_t edge = static_cast<std::size_t>(
        std::clamp<long long>(at, 0, static_cast<long long>(bytes_.size())));
    // Moves forward past continuation bytes, so a cut falling inside a character keeps that whole
    // character, unlike Shown, which steps back.
    while (utf8_ && edge < bytes_.size() && IsContinuationByte(bytes_[edge]))
        ++edge;
    return edge;
}

QString CLineText::ShownPrefix(int cut, int tabSize) const
{
    return WidenTabs(Decode(CharacterEdge(cut)), tabSize);
}

std::string CLineText::Utf8(int tabSize) const
{
    std::string text;
    if (utf8_) {
        text.assign(bytes_);
    } else {
        text.reserve(bytes_.size() * 2);
        for (const char c : bytes_)
            AppendLatin1(text, static_cast<unsigned char>(c));
    }
    // A negative tabSize leaves tabs as they are.
    if (tabSize < 0 || text.find('\t') == std::string::npos)
        return text;
    const std::string blanks(static_cast<std::size_t>(tabSize), ' ');
    std::string widened;
    widened.reserve(text.size() + blanks.size() * 4);
    for (const char c : text) {
        if (c == '\t')
            widened += blanks;
        else
            widened += c;
    }
    return widened;
}
