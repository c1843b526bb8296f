#include "document/file_comparer.h"

#include "document/input_reader.h"
#include "document/regular_file.h"
#include "document/text_encoding.h"
#include "engine/bin_buf.h"
#include "engine/diff_algorithm5.h"
#include "engine/text_buf.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

FILE_OUTCOME Failed(INPUT_ERROR::Kind kind, const std::string& path, std::string reason)
{
    return {nullptr, INPUT_ERROR{kind, path, std::move(reason)}};
}

// Content the buffers cannot hold: more lines than the 32-bit counts allow.
FILE_OUTCOME TooLarge(const std::string& path)
{
    return Failed(INPUT_ERROR::TooLarge, path, std::strerror(EFBIG));
}

// Null when the content does not fit the buffer's counts. Binary content,
// or a pair of which one file is binary, is read as bytes; text as the
// reading found or chosen for it gives.
std::shared_ptr<const CDiffBuf> Load(const std::string& path, std::vector<char> bytes,
                                     std::optional<CTextEncoding::DECODED> reading)
{
    if (!reading) {
        auto buf = std::make_shared<CBinBuf>(path);
        return buf->SetData(std::move(bytes)) ? buf : nullptr;
    }
    auto buf = std::make_shared<CTextBuf>(path);
    const bool fits =
        reading->text
            ? buf->SetDecoded(std::move(*reading->text), std::move(bytes), std::move(reading->form))
            : buf->SetData(std::move(bytes), std::move(reading->form), reading->markLength);
    return fits ? buf : nullptr;
}

// An empty file is still compared, as a file of no lines, but the user is
// told, since an empty file is often a mistake. A device is not told about:
// /dev/null, which git difftool gives for the missing side of an added or
// deleted file, is empty by nature.
void NoteIfEmpty(std::vector<std::string>& emptyInputs, const std::string& path,
                 const std::vector<char>& bytes, CInputReader::Kind kind, bool binary)
{
    if (!binary && bytes.empty() && kind != CInputReader::Kind::Device)
        emptyInputs.push_back(path);
}

bool IsStreamed(CInputReader::Kind kind)
{
    return kind != CInputReader::Kind::Regular;
}

} // namespace

CFileComparer::CFileComparer(ComparisonSettings settings, std::vector<std::string> streams)
    : settings_(std::move(settings)), streams_(std::move(streams))
{
}

bool CFileComparer::MayBeStream(const std::string& path) const
{
    return std::find(streams_.begin(), streams_.end(), path) != streams_.end();
}

CFileComparer::INPUT CFileComparer::Read(const std::string& path, std::string& reason) const
{
    INPUT input;
    input.bytes = MayBeStream(path) ? CInputReader::Read(path, &reason, &input.kind)
                                    : CRegularFile::ReadWhole(path, &reason);
    return input;
}

CFileComparer::INPUT CFileComparer::KeptStream(const CDiffBuf* buf, bool streamed)
{
    if (!buf || !streamed)
        return {};
    return {std::vector<char>(buf->data(), buf->data() + buf->size()), CInputReader::Kind::Stream};
}

FILE_OUTCOME CFileComparer::Compare(const std::string& first, const std::string& second,
                                    const std::atomic<bool>& stop, CProgressSink* progress) const
{
    return CompareBytes(first, {}, second, {}, stop, progress);
}

// A second file that cannot be read is told about only after the first was
// found usable, so the first file's fault is the one named.
FILE_OUTCOME CFileComparer::CompareBytes(const std::string& first, INPUT input1,
                                         const std::string& second, INPUT input2,
                                         const std::atomic<bool>& stop,
                                         CProgressSink* progress) const
{
    std::string reason;
    if (!input1.bytes)
        input1 = Read(first, reason);
    if (!input1.bytes)
        return Failed(INPUT_ERROR::Unreadable, first, reason);
    if (!input2.bytes)
        input2 = Read(second, reason);
    // With the first file binary, so is the pair: the second is not decoded.
    auto reading1 = CTextEncoding::Read(*input1.bytes, settings_.firstEncoding);
    auto reading2 = reading1 && input2.bytes
                        ? CTextEncoding::Read(*input2.bytes, settings_.secondEncoding)
                        : std::nullopt;
    const bool binary = !reading1 || (input2.bytes && !reading2);
    if (binary) {
        reading1.reset();
        reading2.reset();
    }
    CFileComparison::INPUT_NOTES notes;
    notes.firstStreamed = IsStreamed(input1.kind);
    NoteIfEmpty(notes.emptyInputs, first, *input1.bytes, input1.kind, binary);
    CFileComparison::Buffer buf1 = Load(first, std::move(*input1.bytes), std::move(reading1));
    if (!buf1)
        return TooLarge(first);
    if (!input2.bytes)
        return Failed(INPUT_ERROR::Unreadable, second, reason);
    notes.secondStreamed = IsStreamed(input2.kind);
    NoteIfEmpty(notes.emptyInputs, second, *input2.bytes, input2.kind, binary);
    CFileComparison::Buffer buf2 = Load(second, std::move(*input2.bytes), std::move(reading2));
    if (!buf2)
        return TooLarge(second);
    return CompareBuffers(std::move(buf1), std::move(buf2), std::move(notes), stop, progress);
}

// Both buffers are always of one type: a pair with a binary file in it is
// loaded as two binary buffers. A stop that came after the matcher's last
// look at it leaves a complete result called preliminary; the other way round
// would be the lie.
FILE_OUTCOME CFileComparer::CompareBuffers(CFileComparison::Buffer first,
                                           CFileComparison::Buffer second,
                                           CFileComparison::INPUT_NOTES notes,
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
        const TextOptions options = settings_.Text();
        result = algorithm.Run(static_cast<const CTextBuf&>(*first),
                               static_cast<const CTextBuf&>(*second), options, stop, progress);
    }
    const bool preliminary = stop.load();
    auto filter =
        std::make_shared<const CLineFilter>(settings_.lineFilters, settings_.ignoreBlankLines);
    return {std::make_shared<const CFileComparison>(
                std::move(first), std::move(second), std::move(result), preliminary,
                std::move(notes), settings_.joinEditedMoves, std::move(filter)),
            std::nullopt};
}

FILE_OUTCOME CFileComparer::ShowAlone(const std::string& path) const
{
    std::string reason;
    INPUT input = Read(path, reason);
    if (!input.bytes)
        return Failed(INPUT_ERROR::Unreadable, path, reason);
    auto reading = CTextEncoding::Read(*input.bytes, settings_.firstEncoding);
    const bool binary = !reading;
    CFileComparison::INPUT_NOTES notes;
    notes.firstStreamed = IsStreamed(input.kind);
    NoteIfEmpty(notes.emptyInputs, path, *input.bytes, input.kind, binary);
    CFileComparison::Buffer buf = Load(path, std::move(*input.bytes), std::move(reading));
    if (!buf)
        return TooLarge(path);
    return Alone(std::move(buf), std::move(notes));
}

FILE_OUTCOME CFileComparer::Alone(CFileComparison::Buffer buf, CFileComparison::INPUT_NOTES notes)
{
    CDiffResult whole = CDiffResult::WholeFile(buf->GetCount());
    return {std::make_shared<const CFileComparison>(std::move(buf), nullptr, std::move(whole),
                                                    false, std::move(notes)),
            std::nullopt};
}

// A comparison made again from the same buffers has read nothing: what was
// noted about the inputs still holds, but the empty files were told about
// already.
FILE_OUTCOME CFileComparer::Recompare(const CFileComparison& before, const std::atomic<bool>& stop,
                                      CProgressSink* progress) const
{
    CFileComparison::INPUT_NOTES notes = before.Notes();
    notes.emptyInputs.clear();
    if (!before.IsPair())
        return Alone(before.SharedFirst(), std::move(notes));
    return CompareBuffers(before.SharedFirst(), before.SharedSecond(), std::move(notes), stop,
                          progress);
}

// A stream shown alone is shown again from the bytes it gave.
FILE_OUTCOME CFileComparer::Reload(const CFileComparison& before, const std::atomic<bool>& stop,
                                   CProgressSink* progress) const
{
    const CFileComparison::INPUT_NOTES& notes = before.Notes();
    if (!before.IsPair()) {
        if (notes.firstStreamed)
            return Alone(before.SharedFirst(), notes);
        return ShowAlone(before.firstBuf()->path());
    }
    return CompareBytes(before.firstBuf()->path(),
                        KeptStream(before.firstBuf(), notes.firstStreamed),
                        before.secondBuf()->path(),
                        KeptStream(before.secondBuf(), notes.secondStreamed), stop, progress);
}
