#include "document/file_comparer.h"

#include "document/input_reader.h"
#include "document/regular_file.h"
#include "engine/bin_buf.h"
#include "engine/diff_algorithm5.h"
#include "engine/text_buf.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Content is tested for control bytes in chunks of this size, so a control
// byte near the start ends the scan early.
constexpr std::size_t kScanChunk = 65535;

// Whether the bytes hold a control byte other than tab, LF and CR. The whole
// chunk is tested without an early exit, which lets the compiler test many
// bytes at once; text content is scanned to its end anyway.
bool HoldsControlByte(const char* bytes, std::size_t count)
{
    unsigned char found = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        found |= static_cast<unsigned char>((byte < 32) & (byte != '\t') & (byte != '\n') &
                                            (byte != '\r'));
    }
    return found != 0;
}

FILE_OUTCOME Failed(INPUT_ERROR::Kind kind, const std::string& path, std::string reason)
{
    return {nullptr, INPUT_ERROR{kind, path, std::move(reason)}};
}

// Content the buffers cannot hold: more lines than the 32-bit counts allow.
FILE_OUTCOME TooLarge(const std::string& path)
{
    return Failed(INPUT_ERROR::TooLarge, path, std::strerror(EFBIG));
}

// Null when the content does not fit the buffer's counts.
std::shared_ptr<const CDiffBuf> Load(const std::string& path, std::vector<char> bytes, bool binary)
{
    if (binary) {
        auto buf = std::make_shared<CBinBuf>(path);
        return buf->SetData(std::move(bytes)) ? buf : nullptr;
    }
    auto buf = std::make_shared<CTextBuf>(path);
    return buf->SetData(std::move(bytes)) ? buf : nullptr;
}

// An empty file is still compared, as a file of no lines, but the user is
// told, since an empty file is often a mistake. A device is not told about:
// /dev/null, which git difftool gives for the missing side of an added or
// deleted file, is empty by nature.
void NoteIfEmpty(std::vector<std::string>& emptyInputs, const std::string& path,
                 const std::vector<char>& bytes, bool binary)
{
    if (!binary && bytes.empty() && !CInputReader::IsDevice(path))
        emptyInputs.push_back(path);
}

} // namespace

CFileComparer::CFileComparer(ComparisonSettings settings, std::vector<std::string> streams)
    : settings_(std::move(settings)), streams_(std::move(streams))
{
}

bool CFileComparer::IsStream(const std::string& path) const
{
    return std::find(streams_.begin(), streams_.end(), path) != streams_.end() &&
           CInputReader::IsStream(path);
}

CFileComparer::Bytes CFileComparer::Read(const std::string& path, std::string& reason) const
{
    return IsStream(path) ? CInputReader::Read(path, &reason)
                          : CRegularFile::ReadWhole(path, &reason);
}

CFileComparer::Bytes CFileComparer::KeptStream(const CDiffBuf* buf) const
{
    if (!buf || !IsStream(buf->path()))
        return std::nullopt;
    return std::vector<char>(buf->data(), buf->data() + buf->size());
}

FILE_OUTCOME CFileComparer::Compare(const std::string& first, const std::string& second,
                                    const std::atomic<bool>& stop, CProgressSink* progress) const
{
    return CompareBytes(first, std::nullopt, second, std::nullopt, stop, progress);
}

// A second file that cannot be read is told about only after the first was
// found usable, so the first file's fault is the one named.
FILE_OUTCOME CFileComparer::CompareBytes(const std::string& first, Bytes bytes1,
                                         const std::string& second, Bytes bytes2,
                                         const std::atomic<bool>& stop,
                                         CProgressSink* progress) const
{
    std::string reason;
    if (!bytes1)
        bytes1 = Read(first, reason);
    if (!bytes1)
        return Failed(INPUT_ERROR::Unreadable, first, reason);
    if (!bytes2)
        bytes2 = Read(second, reason);
    const bool binary = IsBinaryContent(*bytes1) || (bytes2 && IsBinaryContent(*bytes2));
    std::vector<std::string> emptyInputs;
    NoteIfEmpty(emptyInputs, first, *bytes1, binary);
    CFileComparison::Buffer buf1 = Load(first, std::move(*bytes1), binary);
    if (!buf1)
        return TooLarge(first);
    if (!bytes2)
        return Failed(INPUT_ERROR::Unreadable, second, reason);
    NoteIfEmpty(emptyInputs, second, *bytes2, binary);
    CFileComparison::Buffer buf2 = Load(second, std::move(*bytes2), binary);
    if (!buf2)
        return TooLarge(second);
    return CompareBuffers(std::move(buf1), std::move(buf2), std::move(emptyInputs), stop, progress);
}

// Both buffers are always of one type: a pair with a binary file in it is
// loaded as two binary buffers. A stop that came after the matcher's last
// look at it leaves a complete result called preliminary; the other way round
// would be the lie.
FILE_OUTCOME CFileComparer::CompareBuffers(CFileComparison::Buffer first,
                                           CFileComparison::Buffer second,
                                           std::vector<std::string> emptyInputs,
                                           const std::atomic<bool>& stop,
                                           CProgressSink* progress) const
{
    CDiffResult result;
    if (first->type() == CDiffBuf::Binary) {
        const CDiffAlgorithm5 algorithm(settings_.binBlockSize, settings_.binLimit);
        result = algorithm.Run(static_cast<const CBinBuf&>(*first),
                               static_cast<const CBinBuf&>(*second), stop, progress);
    } else {
        const CDiffAlgorithm5 algorithm(settings_.txtBlockSize, settings_.txtLimit);
        const TextOptions options{settings_.ignoreCase, settings_.ignoreBlanks};
        result = algorithm.Run(static_cast<const CTextBuf&>(*first),
                               static_cast<const CTextBuf&>(*second), options, stop, progress);
    }
    const bool preliminary = stop.load();
    return {std::make_shared<const CFileComparison>(std::move(first), std::move(second),
                                                    std::move(result), preliminary,
                                                    std::move(emptyInputs)),
            std::nullopt};
}

FILE_OUTCOME CFileComparer::ShowAlone(const std::string& path) const
{
    std::string reason;
    Bytes bytes = Read(path, reason);
    if (!bytes)
        return Failed(INPUT_ERROR::Unreadable, path, reason);
    const bool binary = IsBinaryContent(*bytes);
    std::vector<std::string> emptyInputs;
    NoteIfEmpty(emptyInputs, path, *bytes, binary);
    CFileComparison::Buffer buf = Load(path, std::move(*bytes), binary);
    if (!buf)
        return TooLarge(path);
    return Alone(std::move(buf), std::move(emptyInputs));
}

FILE_OUTCOME CFileComparer::Alone(CFileComparison::Buffer buf, std::vector<std::string> emptyInputs)
{
    CDiffResult whole = CDiffResult::WholeFile(buf->GetCount());
    return {std::make_shared<const CFileComparison>(std::move(buf), nullptr, std::move(whole),
                                                    false, std::move(emptyInputs)),
            std::nullopt};
}

FILE_OUTCOME CFileComparer::Recompare(const CFileComparison& before, const std::atomic<bool>& stop,
                                      CProgressSink* progress) const
{
    if (!before.IsPair())
        return Alone(before.SharedFirst(), {});
    return CompareBuffers(before.SharedFirst(), before.SharedSecond(), {}, stop, progress);
}

// A stream shown alone is shown again from the bytes it gave.
FILE_OUTCOME CFileComparer::Reload(const CFileComparison& before, const std::atomic<bool>& stop,
                                   CProgressSink* progress) const
{
    if (!before.IsPair()) {
        if (IsStream(before.firstBuf()->path()))
            return Alone(before.SharedFirst(), before.EmptyInputs());
        return ShowAlone(before.firstBuf()->path());
    }
    return CompareBytes(before.firstBuf()->path(), KeptStream(before.firstBuf()),
                        before.secondBuf()->path(), KeptStream(before.secondBuf()), stop, progress);
}

bool CFileComparer::IsBinaryContent(const std::vector<char>& bytes)
{
    for (std::size_t at = 0; at < bytes.size(); at += kScanChunk) {
        const std::size_t count = std::min(kScanChunk, bytes.size() - at);
        if (HoldsControlByte(bytes.data() + at, count))
            return true;
    }
    return false;
}
