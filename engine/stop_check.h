#pragma once

#include <atomic>
#include <functional>
#include <utility>

// Whether a search under way is to stop. Mostly a flag that another thread
// sets at any time; or a function asked at each check, for a caller that
// decides by itself when a search stops (one that stops it at a chosen point
// of its work). Either way the answer must stay true once it has been true:
// a search that saw a stop and looks again must see it again.
class CStopCheck
{
public:
    // Not explicit: every run that is stopped from outside passes its flag
    // where a check is taken.
    CStopCheck(const std::atomic<bool>& flag) : flag_(&flag) {}
    explicit CStopCheck(std::function<bool()> ask) : ask_(std::move(ask)) {}

    explicit operator bool() const { return flag_ ? flag_->load() : ask_(); }

private:
    const std::atomic<bool>* flag_ = nullptr;
    std::function<bool()> ask_;
};
