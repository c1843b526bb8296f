#include "app/visible_text.h"

#include "app/output_buffer.h"

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

bool NeedsEscape(unsigned char byte, CVisibleText::Tabs tabs)
{
    if (byte == '\t')
        return tabs == CVisibleText::EscapeTabs;
    return byte < 0x20 || byte == 0x7f;
}

std::string EscapeOf(unsigned char byte)
{
    switch (byte) {
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    case 0x1b:
        return "\\e";
    default:
        return std::string("\\x") + kHexDigits[byte >> 4] + kHexDigits[byte & 0xf];
    }
}

// The bidirectional control whose UTF-8 sequence starts at at, or 0. All of
// them lie in U+2000 to U+2FFF, whose sequences are E2 followed by two
// continuation bytes. The bytes are looked at whether or not the rest of the
// text is valid UTF-8: a terminal reading UTF-8 reorders on these three bytes
// wherever they stand.
char32_t BidiControlAt(std::string_view bytes, std::size_t at)
{
    if (bytes.size() - at < 3 || static_cast<unsigned char>(bytes[at]) != 0xE2)
        return 0;
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    const auto third = static_cast<unsigned char>(bytes[at + 2]);
    if ((second & 0xC0) != 0x80 || (third & 0xC0) != 0x80)
        return 0;
    const char32_t code = 0x2000 | ((second & 0x3Fu) << 6) | (third & 0x3Fu);
    const bool embeddingOrOverride = code >= 0x202A && code <= 0x202E;
    const bool isolate = code >= 0x2066 && code <= 0x2069;
    return embeddingOrOverride || isolate ? code : 0;
}

std::string UnicodeEscape(char32_t code)
{
    std::string escape = "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        escape += kHexDigits[(code >> shift) & 0xf];
    return escape;
}

// Hands write the visible text of bytes piece by piece: runs of bytes as they
// are, and the escape of each byte or character that needs one.
template<typename Write> void Walk(std::string_view bytes, CVisibleText::Tabs tabs, Write write)
{
    std::size_t start = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        std::size_t length = 0;
        std::string escape;
        if (NeedsEscape(byte, tabs)) {
            escape = EscapeOf(byte);
            length = 1;
        } else if (const char32_t bidi = BidiControlAt(bytes, at)) {
            escape = UnicodeEscape(bidi);
            length = 3;
        } else {
            ++at;
            continue;
        }
        write(bytes.substr(start, at - start));
        write(std::string_view(escape));
        at += length;
        start = at;
    }
    write(bytes.substr(start));
}

} // namespace

std::string CVisibleText::Escaped(std::string_view bytes, Tabs tabs)
{
    std::string text;
    text.reserve(bytes.size());
    Walk(bytes, tabs, [&text](std::string_view piece) { text += piece; });
    return text;
}

void CVisibleText::Append(COutputBuffer& out, std::string_view bytes, Tabs tabs)
{
    Walk(bytes, tabs, [&out](std::string_view piece) { out.Append(piece); });
}
