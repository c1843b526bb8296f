#pragma once

#include "engine/progress_sink.h"

#include <atomic>
#include <chrono>
#include <functional>

// A comparison run on a worker while the calling thread waits for it, as a
// program without a window runs one: the caller may watch the progress
// through an observer, and stop the comparison through a stop check, both
// called on the calling thread, never on the worker.
class CWaitingRun : private CProgressSink
{
public:
    using ProgressObserver = std::function<void(int permille)>;
    // Asked when a comparison starts and then as often as the observer is
    // called; true asks the comparison to stop, and it ends soon after with a
    // preliminary result.
    using StopCheck = std::function<bool()>;
    // The work: it reports to progress and ends soon once stop is set.
    using Job = std::function<void(const std::atomic<bool>& stop, CProgressSink* progress)>;

    explicit CWaitingRun(ProgressObserver observer = {}, StopCheck stopCheck = {});

    // Returns once the job has returned, whether it ran to its end or was
    // stopped.
    void Run(const Job& job);
    // The stop check stopped the last run.
    bool Stopped() const { return stopped_; }

private:
    void PostProgress(int permille) override;
    void Observe() const;
    void StopIfAsked();

    // How often the observer hears of the progress while a worker runs.
    static constexpr std::chrono::milliseconds kObserverInterval{100};

    ProgressObserver observer_;
    StopCheck stopCheck_;
    bool stopped_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<int> latest_{0};
};
