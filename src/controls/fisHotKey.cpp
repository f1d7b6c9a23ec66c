// fisHotKey.cpp - the global hotkey component.
#include "controls/fisHotKey.h"

#include "toolkit/Forms.h"

namespace kes {

KES_CLASS_INFO(TfisHotKey, TComponent) {
    t.Bool("Enabled", &TfisHotKey::Enabled, &TfisHotKey::SetEnabled)
        .Int("Key", &TfisHotKey::Key, &TfisHotKey::SetKey, "TShortCut")
        .Notify("OnHotKey", &TfisHotKey::OnHotKey);
}

plat::Modifiers HotKeyModifiers(TShortCut key) {
    plat::Modifiers mods = plat::Modifiers::None;
    if (key & scShift) mods = mods | plat::Modifiers::Shift;
    if (key & scCtrl) mods = mods | plat::Modifiers::Ctrl;
    if (key & scAlt) mods = mods | plat::Modifiers::Alt;
    return mods;
}

TfisHotKey::TfisHotKey(TComponent* owner) : TComponent(owner) {
    if (IsDesigning()) return;
    TApplication* app = Application();
    window_ = app->Platform().CreateHotKeyReceiver([this, app] {
        app->Guard([&] { HotKeyMessage(); });
    });
}

TfisHotKey::~TfisHotKey() {
    if (window_) {
        UnregisterKey();
        window_.reset();
    }
}

void TfisHotKey::Loaded() {
    TComponent::Loaded();
    if (enabled_ && !IsDesigning()) RegisterKey();
}

void TfisHotKey::SetEnabled(bool v) {
    enabled_ = v;
    if (IsDesigning()) return;
    if (v)
        RegisterKey();
    else
        UnregisterKey();
}

void TfisHotKey::SetKey(TShortCut v) {
    if (v == key_) return;
    key_ = v;
    if (IsDesigning()) return;
    UnregisterKey();
    if (enabled_) RegisterKey();
}

void TfisHotKey::RegisterKey() {
    if (registered_ || !window_) return;
    uint16_t code = 0;
    TShiftState shift = 0;
    ShortCutToKey(key_, code, shift);
    registered_ = window_->Register(HotKeyModifiers(key_), uint8_t(code & 0xFF));
}

void TfisHotKey::UnregisterKey() {
    if (!registered_) return;
    window_->Unregister();
    registered_ = false;
}

void TfisHotKey::HotKeyMessage() {
    if (OnHotKey) OnHotKey(this);
}

}  // namespace kes
