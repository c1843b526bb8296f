/*
 * Turns matched elements and search shares into per-mille progress, posted to the sink at most
 * once per interval and only when higher than before.
 */
#include "engine/progress_report.h"

#include <algorithm>

CProgressReport::CProgressReport(CProgressSink* sink, long long elements, int intervalMs)
    : sink_(sink), elements_(elements), interval_(std::max(intervalMs, 0))
{
}

void CProgressReport::Accepted(long long acceptedTotal)
{
    // Each file contributes acceptedTotal, hence the doubling: elements 1000, acceptedTotal 250
    // gives 500 per mille.
    matched_ = 2 * acceptedTotal;
    Post(MatchedPermille());
}

void CProgressReport::Searched(double share)
{
    const int matched = MatchedPermille();
    // With 400 matched and share 0.5: 400 + 600 * 0.5 / 4 = 475.
    Post(matched + static_cast<int>((1000 - matched) * share / 4));
}

void CProgressReport::Finished()
{
    if (sink_)
        sink_->PostProgress(1000);
}

int CProgressReport::MatchedPermille() const
{
    return elements_ > 0 ? static_cast<int>(1000 * matched_ / elements_) : 0;
}

void CProgressReport::Post(int permille)
{
    const auto now = std::chrono::steady_clock::now();
    // A value no higher than the last post is dropped, so a Searched share never pulls progress
    // back below it.
    if (!sink_ || permille <= posted_ || now - last_ < interval_)
        return;
    posted_ = permille;
    last_ = now;
    sink_->PostProgress(permille);
}
