#pragma once

#include "document/comparison_settings.h"
#include "document/file_comparison.h"
#include "document/input_reader.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CProgressSink;

// Why a comparison could not be made: an input that could not be read, or
// one holding more than the comparison's 32-bit counts allow.
struct INPUT_ERROR
{
    enum Kind
    {
        Unreadable,
        TooLarge,
    };
    Kind kind = Unreadable;
    // The input the comparison stopped at; the second is not read once the
    // first failed.
    std::string path;
    // Why, in the system's words ("Permission denied", "File too large").
    std::string reason;
};

// What a comparison gives: a comparison, or the error that kept it from
// being made; never both.
struct FILE_OUTCOME
{
    std::shared_ptr<const CFileComparison> comparison;
    std::optional<INPUT_ERROR> error;
};

// Makes file comparisons, from paths or from the buffers of a comparison made
// before. Each call reads what it needs, compares and returns the new value;
// it touches nothing else, so it may run on any thread, and a stop asked for
// through stop ends it soon with a preliminary comparison.
//
// Streams: the paths the user named that may be pipes, devices or "-" for
// standard input (CInputReader). Such a path is read as a stream, once: a
// reload keeps the bytes it gave, since reading it again would give nothing.
// Any other path, such as a file of a directory tree, is read only when it
// is a regular file.
class CFileComparer
{
public:
    explicit CFileComparer(ComparisonSettings settings, std::vector<std::string> streams = {});

    // Reads both files once and compares the bytes read, both as text or both
    // as binary: content that is text in no encoding (CTextEncoding) is
    // compared byte by byte, and when either file of a pair is, both are.
    // The second is not read after the first failed.
    FILE_OUTCOME Compare(const std::string& first, const std::string& second,
                         const std::atomic<bool>& stop, CProgressSink* progress) const;
    // One file shown alone, as one block of common content.
    FILE_OUTCOME ShowAlone(const std::string& path) const;
    // The same buffers compared again with these settings, without reading;
    // a file shown alone is shown as it was.
    FILE_OUTCOME Recompare(const CFileComparison& before, const std::atomic<bool>& stop,
                           CProgressSink* progress) const;
    // The same paths read again and compared, or the one file shown again.
    FILE_OUTCOME Reload(const CFileComparison& before, const std::atomic<bool>& stop,
                        CProgressSink* progress) const;

private:
    // The bytes of one input, none until read or when it could not be, and
    // what the input was.
    struct INPUT
    {
        std::optional<std::vector<char>> bytes;
        CInputReader::Kind kind = CInputReader::Kind::Regular;
    };

    FILE_OUTCOME CompareBytes(const std::string& first, INPUT input1, const std::string& second,
                              INPUT input2, const std::atomic<bool>& stop,
                              CProgressSink* progress) const;
    FILE_OUTCOME CompareBuffers(CFileComparison::Buffer first, CFileComparison::Buffer second,
                                CFileComparison::INPUT_NOTES notes, const std::atomic<bool>& stop,
                                CProgressSink* progress) const;
    static FILE_OUTCOME Alone(CFileComparison::Buffer buf, CFileComparison::INPUT_NOTES notes);
    INPUT Read(const std::string& path, std::string& reason) const;
    // The bytes a stream gave, for a reload; none for anything else.
    static INPUT KeptStream(const CDiffBuf* buf, bool streamed);
    bool MayBeStream(const std::string& path) const;

    ComparisonSettings settings_;
    std::vector<std::string> streams_;
};
