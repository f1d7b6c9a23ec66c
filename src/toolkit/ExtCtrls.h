// ExtCtrls.h - the timer component.
#pragma once

#include <memory>

#include "platform/platform.h"
#include "toolkit/Classes.h"

namespace kes {

// Interval 0 stops it; writing the interval it has keeps the countdown; a new non-zero
// interval restarts it.
class TTimer : public TComponent {
    KES_CLASS(TTimer)
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    uint32_t Interval() const { return interval_; }
    void SetInterval(uint32_t v);
    bool Running() const { return running_; }

    TNotifyEvent OnTimer;
    void SetOnTimer(const TMethodEntry* m);

private:
    void UpdateTimer();

    bool enabled_ = true;
    uint32_t interval_ = 1000;
    bool running_ = false;
    std::unique_ptr<plat::TimerPeer> peer_;
};

}  // namespace kes
