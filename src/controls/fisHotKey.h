// fisHotKey.h - a component that holds one system-wide hotkey and raises OnHotKey.
#pragma once

#include <memory>

#include "platform/platform.h"
#include "toolkit/Classes.h"
#include "toolkit/ShortCut.h"

namespace kes {

// While Enabled and registered, the key combination pressed anywhere raises OnHotKey on
// the GUI thread. Each component has its own receiver and always uses hotkey id 0.
// A registration the system refuses is kept quietly in Registered; no error is raised.
class TfisHotKey : public TComponent {
    KES_CLASS(TfisHotKey)
public:
    explicit TfisHotKey(TComponent* owner);
    ~TfisHotKey() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    TShortCut Key() const { return key_; }
    void SetKey(TShortCut v);
    bool Registered() const { return registered_; }

    TNotifyEvent OnHotKey;

    void Loaded() override;

private:
    void RegisterKey();
    void UnregisterKey();
    void HotKeyMessage();

    bool enabled_ = true;
    bool registered_ = false;
    TShortCut key_ = 0;
    std::unique_ptr<plat::HotKeyPeer> window_;  // the receiver; absent while designing
};

// The modifier set of a shortcut's Shift, Ctrl and Alt bits.
plat::Modifiers HotKeyModifiers(TShortCut key);

}  // namespace kes
