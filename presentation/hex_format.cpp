/*
 * Builds the three columns of a hex row by writing characters into strings already filled with
 * blanks to their full width, so every piece carries its trailing blanks without appending them.
 */
#include "presentation/hex_format.h"

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

} // namespace

QString CHexFormat::FormatOffset(unsigned int offset)
{
    QString text(10, QLatin1Char(' '));
    // Fills from the last digit backwards, taking the lowest four bits each time: offset 0x1A2
    // gives "000001A2: ".
    for (int i = 7; i >= 0; --i) {
        text[i] = QLatin1Char(kDigits[offset & 0xFu]);
        offset >>= 4;
    }
    text[8] = QLatin1Char(':');
    return text;
}

QString CHexFormat::FormatHexBytes(const unsigned char* bytes, int count)
{
    QString text(3 * count, QLatin1Char(' '));
    for (int i = 0; i < count; ++i) {
        text[3 * i] = QLatin1Char(kDigits[bytes[i] >> 4]);
        text[3 * i + 1] = QLatin1Char(kDigits[bytes[i] & 0xF]);
    }
    return text;
}

QString CHexFormat::FormatAsciiBytes(const unsigned char* bytes, int count)
{
    QString text(2 * count, QLatin1Char(' '));
    // QChar of a byte is its Latin-1 character; only bytes below 0x20 are replaced.
    for (int i = 0; i < count; ++i)
        text[2 * i] = bytes[i] < 0x20 ? QLatin1Char('#') : QChar(bytes[i]);
    return text;
}
