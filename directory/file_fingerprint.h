#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// What the search for renamed files knows of one file: its size, a hash of
// all its bytes and, for a text file, a hash of each of its lines, so that
// two files can be told alike by the lines they share without being read
// again.
class CFileFingerprint
{
public:
    // Reads the file named leaf in the open folder. Returns 0, or the errno
    // of the failure to open or read it; a file that turns out not to be a
    // regular file once open is refused with EINVAL.
    int Read(int folder, const char* leaf);
    // Text is what holds no NUL byte in its first CTextProbe::kProbe bytes,
    // as git decides; only text has line hashes.
    // Past this size a file is matched only by its bytes: its line hashes
    // would cost more memory than a likeness is worth.
    static constexpr std::uint64_t kMostLineBytes = 64ULL << 20;

    std::uint64_t size = 0;
    std::uint64_t contentHash = 0;
    bool text = false;
    // The hash of every line, its line end (LF, or CR LF) left out, sorted so
    // that the lines two files share are counted by one merge. Empty for a
    // file that is not text or is too large.
    std::vector<std::uint64_t> lines;

private:
    void Begin();
    void Feed(std::string_view bytes, bool last);
    void EndLine();

    bool probed_ = false;
    bool keepLines_ = true;
    std::uint64_t lineHash_ = 0;
    // The hash of the open line before its last byte, a CR, which a LF
    // that follows, even in the next piece, makes a line end.
    std::uint64_t beforeCr_ = 0;
    bool lineOpen_ = false;
    bool pendingCr_ = false;
};
