// WaylandIdle.cpp - the still ticks on Wayland: idle notices or Mutter's idle time turned into pointer readings.
#include <QCursor>
#include <QPoint>

#include "platform/linux/LinuxReport.h"
#include "platform/linux/LinuxScreens.h"
#include "platform/linux/wayland/WaylandConnection.h"

namespace kes::lnx::wl {

// Over a window of ours the pointer's own position. Elsewhere no client can see the pointer, so the
// position is a token off every screen that changes whenever input arrived since the last reading:
// "the mouse did not move" becomes "no input arrived".
plat::Point WaylandConnection::Cursor() {
    Process();
    int64_t now = NowMs();
    if (pointer_.inside) {
        QPoint p = QCursor::pos();
        return ToDevice({p.x(), p.y()});
    }
    // The program reads the position twice for one sample (x, then y): the second reading is the first's.
    if (now - lastLook_ < kOneLookMs) return {-64 * (token_ + 1), -64};
    lastLook_ = now;
    if (mutter_)
        if (auto idle = MutterIdleTime()) activity_.IdleFor(now, int64_t(*idle));
    // Without a way to tell, every tick counts as one with input.
    bool input = activity_.Since(now) || !activityKnown_;
    Trace(std::string("wayland: ") + (input ? "input" : "no input") + " since the last look");
    if (input) ++token_;
    return {-64 * (token_ + 1), -64};
}

void WaylandConnection::Idled() {
    Trace("wayland: idle");
    activity_.Idled(NowMs());
}

void WaylandConnection::Resumed() {
    Trace("wayland: input");
    activity_.Resumed(NowMs());
}

}  // namespace kes::lnx::wl
