/*
 * Builds a file's fingerprint in one pass. Read opens the file inside an open folder and reads it
 * in pieces of at most kPiece bytes, handing each piece to Feed. Feed updates the size and the
 * content hash and, while the file looks like text and stays under kMostLineBytes, hashes each
 * line as its bytes go by. lineHash_, pendingCr_ and beforeCr_ carry a line over from one piece to
 * the next, so a line or a CR LF split between pieces hashes as if it were read whole.
 */
#include "directory/file_fingerprint.h"

#include "directory/text_probe.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The bytes are hashed in pieces of this size at most; a file smaller than
// one is one piece, so that the same bytes always give the same hash.
constexpr std::size_t kPiece = 1 << 20;

constexpr std::uint64_t kFnvBasis = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

std::uint64_t Mix(std::uint64_t h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

// A hash of one piece, eight bytes at a time.
std::uint64_t PieceHash(std::string_view bytes)
{
    // The piece's length goes into the seed, so pieces that differ only by trailing zero bytes
    // hash apart.
    std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ Mix(word)) * 0x9fb21c651e98df25ULL;
    }
    std::uint64_t tail = 0;
    // The 0 to 7 bytes left over fill a zeroed word, and their count is mixed in with them, so a
    // piece ending in "a" and one ending in "a\0" differ.
    std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
    return Mix(h ^ Mix(tail ^ (bytes.size() - i)));
}

} // namespace

void CFileFingerprint::Begin()
{
    size = 0;
    contentHash = 0;
    text = false;
    lines.clear();
    probed_ = false;
    keepLines_ = true;
    lineHash_ = kFnvBasis;
    beforeCr_ = 0;
    lineOpen_ = false;
    pendingCr_ = false;
}

int CFileFingerprint::Read(int folder, const char* leaf)
{
    Begin();
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer, and the fstat check below
    // then refuses anything that is not a regular file.
    const int fd = ::openat(folder, leaf, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return errno;
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISREG(info.st_mode) ? errno : EINVAL;
        ::close(fd);
        return error;
    }
    // Most files are small: a piece as large as the file (and one byte to
    // see its end), left unfilled until read, costs no more than the file.
    const std::size_t capacity =
        static_cast<std::size_t>(std::min<long long>(static_cast<long long>(kPiece),
                                                     std::max<long long>(info.st_size, 0) + 1));
    const auto piece = std::make_unique_for_overwrite<char[]>(capacity);
    int error = 0;
    for (;;) {
        std::size_t filled = 0;
        bool ended = false;
        while (filled < capacity) {
            const ssize_t got = ::read(fd, piece.get() + filled, capacity - filled);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                error = errno;
            if (got <= 0) {
                ended = true;
                break;
            }
            filled += static_cast<std::size_t>(got);
        }
        if (error)
            break;
        Feed(std::string_view(piece.get(), filled), ended);
        if (ended)
            break;
    }
    ::close(fd);
    return error;
}

void CFileFingerprint::Feed(std::string_view bytes, bool last)
{
    if (!probed_) {
        probed_ = true;
        const std::string_view probe = bytes.substr(0, CTextProbe::kProbe);
        text = probe.find('\0') == std::string_view::npos;
        keepLines_ = text;
    }
    size += bytes.size();
    // Each piece's hash is mixed into the hash so far and the running size is added, so the order
    // and the lengths of the pieces both count.
    contentHash = Mix(contentHash ^ PieceHash(bytes)) + size;
    // The size is checked after this piece has been counted, so the piece that crosses the limit
    // is not line-hashed, and the lines kept until now are dropped.
    if (keepLines_ && size > kMostLineBytes) {
        keepLines_ = false;
        lines.clear();
        lines.shrink_to_fit();
    }
    if (keepLines_) {
        for (const char c : bytes) {
            if (c == '\n') {
                // A CR just before this LF is taken out of the line by going back to the hash
                // saved before that CR.
                if (pendingCr_)
                    lineHash_ = beforeCr_;
                EndLine();
                continue;
            }
            pendingCr_ = c == '\r';
            if (pendingCr_)
                beforeCr_ = lineHash_;
            lineHash_ = (lineHash_ ^ static_cast<unsigned char>(c)) * kFnvPrime;
            lineOpen_ = true;
        }
    }
    if (last) {
        if (keepLines_ && lineOpen_)
            EndLine();
        std::sort(lines.begin(), lines.end());
    }
}

void CFileFingerprint::EndLine()
{
    lines.push_back(Mix(lineHash_));
    lineHash_ = kFnvBasis;
    lineOpen_ = false;
    pendingCr_ = false;
}
