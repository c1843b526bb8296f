#pragma once

// What the engine benchmarks share: reading a file into a comparison buffer
// the way the program does, searching it, and timing.
#include "engine/bin_buf.h"
#include "engine/diff_algorithm5.h"
#include "engine/text_buf.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

using Clock = std::chrono::steady_clock;

// The program's default limit, used when none is given: the largest value,
// which means no limit (ComparisonSettings::kNoLimit; the engine benchmarks
// do not link the settings).
constexpr int kDefaultLimit = std::numeric_limits<int>::max();

inline double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The whole file at once, as the program reads it; null when it cannot be read.
inline std::unique_ptr<CDiffBuf> Load(const char* path, bool binary)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (binary) {
        auto buf = std::make_unique<CBinBuf>(path);
        return buf->SetData(std::move(bytes)) ? std::move(buf) : nullptr;
    }
    auto buf = std::make_unique<CTextBuf>(path);
    return buf->SetData(std::move(bytes)) ? std::move(buf) : nullptr;
}

// The search alone on two buffers Load gave with the same binary flag; text is
// compared exactly, as the program's defaults do.
inline CDiffResult SearchLoaded(const CDiffAlgorithm5& algorithm, const CDiffBuf& first,
                                const CDiffBuf& second, const Tuning& tuning = Tuning{})
{
    const std::atomic<bool> noStop{false};
    if (first.type() == CDiffBuf::Binary)
        return algorithm.Search(static_cast<const CBinBuf&>(first),
                                static_cast<const CBinBuf&>(second), noStop, nullptr, tuning);
    return algorithm.Search(static_cast<const CTextBuf&>(first),
                            static_cast<const CTextBuf&>(second), TextOptions{}, noStop, nullptr,
                            tuning);
}
