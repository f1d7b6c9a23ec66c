// fisHotKey.cpp - the global hotkey component.
#include "controls/fisHotKey.h"

#include "toolkit/Forms.h"

namespace kes {

const TClassInfo& TfisHotKey::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo i{"TfisHotKey", &TComponent::StaticClassInfo(), {}};
        PropTable<TfisHotKey>(i)
            .Bool("Enabled", &TfisHotKey::Enabled, &TfisHotKey::SetEnabled)
            .Int("Key", &TfisHotKey::Key, &TfisHotKey::SetKey, "TShortCut")
            .Notify("OnHotKey", &TfisHotKey::OnHotKey);
        return i;
    }();
    return info;
}

uint32_t HotKeyModifiers(TShortCut key) {
    uint32_t mods = 0;
    if (key & scShift) mods |= plat::kModShift;
    if (key & scCtrl) mods |= plat::kModControl;
    if (key & scAlt) mods |= plat::kModAlt;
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
