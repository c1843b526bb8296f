/*
 * Escapes UTF-8 text for a page that must also parse as XML, one byte or one multibyte sequence at
 * a time. The markup characters become entities, tab and line feed pass unchanged, carriage return
 * becomes a numeric reference, and other control bytes and the sequences of U+FFFE and U+FFFF
 * become the replacement character. A byte from 0x80 on is copied together with the following
 * bytes its lead value calls for. Name and AppendLine first decode through CLineText and then pass
 * the result through the same escaping; Name also wraps it in a bdi element.
 */
#include "report/html_text.h"

#include "app/visible_text.h"
#include "presentation/line_text.h"

#include <algorithm>

namespace {

// The UTF-8 encoding of U+FFFD, the replacement character.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the UTF-8 sequence that starts with lead; 1 for a byte that
// starts none, which the decoding here never produces.
std::size_t SequenceLength(unsigned char lead)
{
    // The lead byte alone sets the length, e.g. 0xE2 gives 3 and 0xC3 gives 2.
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    // A stray continuation byte (0x80 to 0xBF) is copied on its own.
    return 1;
}

bool IsNonCharacter(std::string_view sequence)
{
    // The UTF-8 sequences of U+FFFE and U+FFFF, which XML does not allow.
    return sequence == "\xEF\xBF\xBE" || sequence == "\xEF\xBF\xBF";
}

} // namespace

void CHtmlText::AppendEscaped(std::string& out, std::string_view utf8)
{
    for (std::size_t at = 0; at < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[at]);
        switch (byte) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\t':
        case '\n':
            out += static_cast<char>(byte);
            break;
        case '\r':
            // A raw carriage return would be folded into a line break by an XML parser; the
            // reference keeps it as a character.
            out += "&#13;";
            break;
        default:
            if (byte < 0x20) {
                out += kReplacement;
            } else if (byte < 0x80) {
                out += static_cast<char>(byte);
            } else {
                // The min keeps a sequence cut short by the end of the text inside the view: a
                // lead 0xE2 with only two bytes left copies those two.
                const std::size_t length = std::min(SequenceLength(byte), utf8.size() - at);
                const std::string_view sequence = utf8.substr(at, length);
                out += IsNonCharacter(sequence) ? kReplacement : sequence;
                at += length;
                // at has already moved past the whole sequence, so the shared increment below is
                // skipped.
                continue;
            }
        }
        ++at;
    }
}

std::string CHtmlText::Escaped(std::string_view utf8)
{
    std::string out;
    // The input size is only a lower bound, since every entity makes the output longer.
    out.reserve(utf8.size());
    AppendEscaped(out, utf8);
    return out;
}

void CHtmlText::AppendLine(std::string& out, const CLineText& line, int tabSize)
{
    // A negative tab size is passed on as 0.
    AppendEscaped(out, line.Utf8(std::max(tabSize, 0)));
}

std::string CHtmlText::Name(std::string_view bytes)
{
    std::string name;
    BeginIsolated(name);
    // CVisibleText runs first so that the escapes it adds are themselves escaped for HTML.
    AppendEscaped(name, CVisibleText::Escaped(CLineText(bytes).Utf8()));
    EndIsolated(name);
    return name;
}

void CHtmlText::BeginIsolated(std::string& out)
{
    out += "<bdi>";
}

void CHtmlText::EndIsolated(std::string& out)
{
    out += "</bdi>";
}
