// ExtCtrls.cpp - the timer component.
#include "toolkit/ExtCtrls.h"

#include "toolkit/Forms.h"

namespace kes {

// Drives a component's periodic OnTimer through a platform timer that is created only when first
// needed. Each published setter stores its value and hands over to UpdateTimer, the one place that
// stops or starts the peer.
KES_CLASS_INFO(TTimer, TComponent) {
    t.Bool("Enabled", &TTimer::Enabled, &TTimer::SetEnabled)
        .Int("Interval", &TTimer::Interval, &TTimer::SetInterval, "Cardinal")
        .Method("OnTimer", "TNotifyEvent", [](TObject& o, const TMethodEntry* m) {
            static_cast<TTimer&>(o).SetOnTimer(m);
        });
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    UpdateTimer();
}

void TTimer::SetInterval(uint32_t v) {
    if (v == interval_) return;
    interval_ = v;
    UpdateTimer();
}

void TTimer::SetOnTimer(const TMethodEntry* m) {
    // A null entry leaves OnTimer empty, and UpdateTimer then keeps the timer stopped.
    OnTimer = m ? m->notify : TNotifyEvent{};
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    if (peer_) peer_->Stop();
    running_ = false;
    if (!enabled_ || interval_ == 0 || !OnTimer || IsDesigning()) return;
    if (!peer_) {
        TApplication* app = Application();
        // Made once and kept: the callback looks up OnTimer at each tick, so a changed handler
        // needs no new peer.
        peer_ = app->Platform().CreateTimer([this, app] {
            app->Guard([&] {
                if (OnTimer) OnTimer(this);
            });
        });
    }
    peer_->Start(interval_);
    running_ = true;
}

}  // namespace kes
