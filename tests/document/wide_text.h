#pragma once

#include <string>
#include <string_view>

// ASCII text written in UTF-16 or UTF-32 of either byte order, with or
// without its byte-order mark, as the tests' files hold it.
inline std::string WideText(std::string_view ascii, int unitBytes, bool bigEndian, bool mark)
{
    std::string bytes;
    const auto put = [&](unsigned char c) {
        std::string unit(static_cast<std::size_t>(unitBytes), '\0');
        unit[bigEndian ? unit.size() - 1 : 0] = static_cast<char>(c);
        bytes += unit;
    };
    if (mark) {
        // U+FEFF in the unit's byte order.
        std::string unit(static_cast<std::size_t>(unitBytes), '\0');
        const std::size_t low = bigEndian ? unit.size() - 1 : 0;
        const std::size_t next = bigEndian ? unit.size() - 2 : 1;
        unit[low] = static_cast<char>(0xFF);
        unit[next] = static_cast<char>(0xFE);
        bytes += unit;
    }
    for (const char c : ascii)
        put(static_cast<unsigned char>(c));
    return bytes;
}

inline std::string Utf16Le(std::string_view ascii, bool mark = true)
{
    return WideText(ascii, 2, false, mark);
}
