/*
 * Opens the file without blocking and reads up to kProbe bytes, retrying a read cut short by a
 * signal. It then calls the file text when a UTF-16 or UTF-32 byte-order mark leads, or when no
 * NUL byte was read.
 */
#include "directory/text_probe.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

bool CTextProbe::MayBeText(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    char probe[kProbe];
    std::size_t filled = 0;
    while (filled < kProbe) {
        const ssize_t got = ::read(fd, probe + filled, kProbe - filled);
        if (got < 0 && errno == EINTR)
            continue;
        // End of file or a read error ends the probe with what was read so far, so an empty file
        // holds no NUL and counts as text.
        if (got <= 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    const std::string_view start(probe, filled);
    const bool wideMark = start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF") ||
                          start.starts_with(std::string_view("\0\0\xFE\xFF", 4));
    return wideMark || start.find('\0') == std::string_view::npos;
}
