// InputActivity.h - whether input arrived since the last look, from a compositor's idle notices or a polled idle
// time, with Kestrune's own keys left out. Times are milliseconds on one steady clock.
#pragma once

#include <algorithm>
#include <cstdint>

namespace kes::lnx {

class InputActivity {
public:
    // Notices come after `idleMs` without input; one within `ownMs` of a key of our own is that key's. The
    // watch starts at `start`: the first notice says no more than that nothing came since.
    InputActivity(int64_t idleMs, int64_t ownMs, int64_t start) : idleMs_(idleMs), ownMs_(ownMs), lastSample_(start) {}

    void OwnKey(int64_t now) { lastOwn_ = now; }

    // idleMs without input: the last input was then, unless that was our own key. Without a resumption before
    // it, the notice only says the compositor's timer ran out since it was started (the watch's start, or
    // again after an inhibition), which is no input.
    void Idled(int64_t now) {
        int64_t last = now - idleMs_;
        if (resumed_ && last - lastOwn_ > ownMs_) lastInput_ = std::max(lastInput_, last);
        idle_ = true;
        resumed_ = ownActive_ = false;
    }

    // Input after an idle spell: someone's now, or our key's.
    void Resumed(int64_t now) {
        idle_ = false;
        resumed_ = true;
        if (now - lastOwn_ > ownMs_) lastInput_ = now;
        else ownActive_ = true;
    }

    // A polled idle time (no notices): the last input was idleMs ago.
    void IdleFor(int64_t now, int64_t idleMs) {
        idle_ = true;
        lastInput_ = std::max(lastInput_, now - idleMs);
    }

    // Whether input arrived since the previous call, or goes on now.
    bool Since(int64_t now) {
        bool input = lastInput_ > lastSample_ || (!idle_ && !ownActive_);
        lastSample_ = now;
        return input;
    }

private:
    int64_t idleMs_, ownMs_;
    int64_t lastInput_ = INT64_MIN / 2, lastSample_, lastOwn_ = INT64_MIN / 2;
    bool idle_ = false, resumed_ = false, ownActive_ = false;
};

}  // namespace kes::lnx
