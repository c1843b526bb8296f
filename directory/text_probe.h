#pragma once

#include <string>

// Whether a file may be text, told from its first bytes, so that a binary (a
// library, an archive) is never read whole for a comparison of lines.
class CTextProbe
{
public:
    // Text holds no NUL byte in its first kProbe bytes, as git decides,
    // unless it starts with the byte-order mark of UTF-16 or UTF-32, whose
    // characters hold zero bytes. A file that cannot be opened is not.
    static bool MayBeText(const std::string& path);

    static constexpr std::size_t kProbe = 8000;
};
