// WaylandConnection.h - the backend's Wayland connection behind DesktopConnection, shared by its topic files (registry
// and probe, idle notices, keyboard, keep-awake, hotkeys); protocol types stay inside this folder.
#pragma once

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/linux/LinuxDesktop.h"
#include "platform/linux/wayland/GnomeShortcut.h"
#include "platform/linux/wayland/InputActivity.h"
#include "platform/linux/wayland/WaylandBus.h"
#include "platform/linux/wayland/WaylandOverlay.h"

struct ext_idle_notifier_v1;
struct ext_idle_notification_v1;
struct org_kde_kwin_idle;
struct org_kde_kwin_idle_timeout;
struct org_kde_kwin_fake_input;
struct zwp_idle_inhibit_manager_v1;
struct zwp_idle_inhibitor_v1;
struct zwlr_layer_shell_v1;
struct zwlr_layer_surface_v1;
struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;

namespace kes::lnx::wl {

int64_t NowMs();

// Idle notices come after this much stillness; input then is reported at once.
constexpr uint32_t kIdleMs = 1000;
// A notice this close to a key of our own is the key's (read late when the loop was busy).
constexpr int64_t kOwnMs = 1000;
// Readings this close together are one look.
constexpr int64_t kOneLookMs = 200;
// A keep-awake press holds the session awake for two and a half minute ticks, so that the hold lapses in standby.
constexpr uint32_t kHoldMs = 150000;

// Tracks whether the pointer is over a window of ours: only there does Qt know where it is.
class PointerWatch final : public QObject {
public:
    bool inside = false;
    bool eventFilter(QObject* target, QEvent* e) override {
        if (target->isWindowType()) {
            if (e->type() == QEvent::Enter) inside = true;
            if (e->type() == QEvent::Leave) inside = false;
        }
        return false;
    }
};

class WaylandConnection final : public DesktopConnection {
public:
    // Its KDE shortcuts are heard on the instance's service.
    WaylandConnection(wl_display* d, InstanceService& service);
    ~WaylandConnection() override;

    int Fd() const override { return wl_display_get_fd(dpy_); }
    void Process() override;
    plat::Point Cursor() override;
    void Warp(plat::Point) override {}  // a Wayland client cannot move the pointer
    bool ScreenOrigin(uint64_t, plat::Point&) override { return false; }
    bool WaitMapped(uint64_t, int) override { return true; }
    bool RequestFrame(uint64_t, int, plat::FrameInsets&) override { return false; }
    void Key(uint8_t vk, plat::KeyAction action) override;
    bool Grab(uint64_t receiver, plat::Modifiers mods, uint8_t vk) override;
    void Ungrab(uint64_t receiver) override;
    std::unique_ptr<Overlay> CreateOverlay(OverlayEvents events) override;

private:
    enum class Route { None, Bus, Keyboard, Inhibitor };

    // WaylandProbe.cpp
    void Global(wl_registry* r, uint32_t name, const char* iface, uint32_t version);
    void Probe();

    // WaylandIdle.cpp
    void Idled();
    void Resumed();

    // WaylandHotkeys.cpp
    bool IsWinLoop(uint64_t receiver) const;
    bool IsSaver(uint64_t receiver, plat::Modifiers mods, uint8_t vk);
    std::string ActionOf(uint64_t receiver) const { return IsWinLoop(receiver) ? "winloop" : "saver"; }
    static std::string TitleOf(const std::string& action);
    void ShortcutPressed(const std::string& action);

    // WaylandKeyboard.cpp
    void OpenKeyboard();
    void Send(xkb_keycode_t code, bool down);

    // WaylandKeepAwake.cpp
    void ArmInhibitor();
    void Paint();

    static void SayOnce(bool& told, const char* what);

    wl_display* dpy_;
    wl_registry* registry_ = nullptr;
    wl_seat* seat_ = nullptr;
    uint32_t seatCaps_ = 0;
    std::vector<std::unique_ptr<OutputInfo>> outputs_;  // in the order announced
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    ext_idle_notifier_v1* extIdle_ = nullptr;
    ext_idle_notification_v1* extNotice_ = nullptr;
    org_kde_kwin_idle* kdeIdle_ = nullptr;
    org_kde_kwin_idle_timeout* kdeNotice_ = nullptr;
    zwp_idle_inhibit_manager_v1* inhibit_ = nullptr;
    zwp_idle_inhibitor_v1* inhibitor_ = nullptr;
    zwlr_layer_shell_v1* layers_ = nullptr;
    zwlr_layer_surface_v1* layer_ = nullptr;
    wl_surface* surface_ = nullptr;
    wl_buffer* buffer_ = nullptr;
    org_kde_kwin_fake_input* fake_ = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboards_ = nullptr;
    zwp_virtual_keyboard_v1* keyboard_ = nullptr;
    xkb_context* xkb_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* xkbState_ = nullptr;
    xkb_keycode_t spareCode_ = 0, altCode_ = 0, tabCode_ = 0;

    Route keepAwake_ = Route::None;
    BusInhibit bus_;
    QTimer lapse_;
    InstanceService& service_;
    PointerWatch pointer_;
    std::map<uint64_t, std::pair<plat::Modifiers, uint8_t>> grabs_;
    std::unique_ptr<gnome::Shortcut> gnome_;  // GNOME's custom shortcut for the activation key
    uint64_t saver_ = 0;                      // the activation key's receiver, once known
    InputActivity activity_{kIdleMs, kOwnMs, NowMs()};
    bool activityKnown_ = false, mutter_ = false, accel_ = false, toldSwitch_ = false;
    int token_ = 0;
    int64_t lastLook_ = 0;
};

}  // namespace kes::lnx::wl
