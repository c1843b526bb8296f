#pragma once

#include "engine/progress_sink.h"

#include <chrono>

// The progress of one run, in per mille: the share of both files matched
// so far. While a search of every row goes on, a quarter of the rest is given
// to how far that search is, so that a long search still moves the progress;
// the share matched catches up once the search's runs are accepted. Reported
// at most once per interval, and never lower than before.
class CProgressReport
{
public:
    CProgressReport(CProgressSink* sink, long long elements, int intervalMs);

    // acceptedTotal elements of each file are matched.
    void Accepted(long long acceptedTotal);
    // A search of every row is `share` done.
    void Searched(double share);
    // The run is over: 1000, whatever was reported before.
    void Finished();

private:
    int MatchedPermille() const;
    void Post(int permille);

    CProgressSink* sink_;
    long long elements_;
    std::chrono::milliseconds interval_;
    long long matched_ = 0;
    int posted_ = 0;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};
