// WaylandSession.cpp - libwayland behind XConnection: idle notices, keep-awake routes, a virtual keyboard.
#include "platform/wayland/WaylandSession.h"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "ext-idle-notify-v1-client.h"
#include "fake-input-client.h"
#include "idle-client.h"
#include "idle-inhibit-unstable-v1-client.h"
#include "platform/linux/LinuxPeers.h"
#include "platform/linux/LinuxReport.h"
#include "platform/linux/LinuxScreens.h"
#include "platform/wayland/InputActivity.h"
#include "platform/wayland/WaylandBus.h"
#include "virtual-keyboard-unstable-v1-client.h"
#include "wlr-layer-shell-unstable-v1-client.h"

namespace kes::lnx {

namespace {

// Holds a Wayland connection of its own, apart from Qt's, and serves the calls of XConnection with
// it. The constructor collects the compositor's globals, then Probe picks a source of idle notices
// and a keep-awake route, and the later calls follow those choices. Process delivers events whose
// callbacks feed activity_, and Cursor asks activity_ whether its made-up position should change.
// Send notes its keys in activity_ too, so that they can be told from the user's. Hotkeys arrive
// over the session bus through service_ and leave through onHotKey.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Idle notices come after this much stillness; input then is reported at once.
constexpr uint32_t kIdleMs = 1000;
// A notice this close to a key of our own is the key's (read late when the loop was busy).
constexpr int64_t kOwnMs = 1000;
// Readings this close together are one look.
constexpr int64_t kOneLookMs = 200;
// A keep-awake press holds the session awake for two minute ticks.
constexpr uint32_t kHoldMs = 150000;

// Tracks whether the pointer is over a window of ours: only there does Qt know where it is.
class PointerWatch final : public QObject {
public:
    bool inside = false;
    bool eventFilter(QObject* target, QEvent* e) override {
        // Installed on qApp, the filter sees the events of every object in the application.
        // Counting just those of a QWindow keeps moves between child widgets from clearing the
        // flag.
        if (target->isWindowType()) {
            if (e->type() == QEvent::Enter) inside = true;
            if (e->type() == QEvent::Leave) inside = false;
        }
        // False lets the event travel on; the filter watches and swallows nothing.
        return false;
    }
};

class WaylandConnection final : public XConnection {
public:
    // Takes ownership of `d`, which the destructor disconnects.
    explicit WaylandConnection(wl_display* d) : dpy_(d) {
        // libwayland keeps the address of a listener, not a copy, so the listener tables in this
        // class are static.
        static const wl_registry_listener listener = {
            [](void* self, wl_registry* r, uint32_t name, const char* iface, uint32_t version) {
                static_cast<WaylandConnection*>(self)->Global(r, name, iface, version);
            },
            [](void*, wl_registry*, uint32_t) {}};
        registry_ = wl_display_get_registry(dpy_);
        wl_registry_add_listener(registry_, &listener, this);
        // The globals arrive as events. This waits until they have come in and Global has run for
        // them; without it Probe would find every pointer still null and no route to take.
        wl_display_roundtrip(dpy_);
        qApp->installEventFilter(&pointer_);
        Probe();
        wl_display_flush(dpy_);
    }

    // Destroying a protocol object sends a request over dpy_, so the disconnect comes last. The
    // null checks cover the routes that Probe did not take. The hold of bus_ is given back
    // afterwards, by its own destructor.
    ~WaylandConnection() override {
        if (keyboard_) zwp_virtual_keyboard_v1_destroy(keyboard_);
        if (inhibitor_) zwp_idle_inhibitor_v1_destroy(inhibitor_);
        if (extNotice_) ext_idle_notification_v1_destroy(extNotice_);
        if (kdeNotice_) org_kde_kwin_idle_timeout_release(kdeNotice_);
        if (xkbState_) xkb_state_unref(xkbState_);
        if (keymap_) xkb_keymap_unref(keymap_);
        if (xkb_) xkb_context_unref(xkb_);
        wl_display_disconnect(dpy_);
    }

    int Fd() const override { return wl_display_get_fd(dpy_); }

    // Reads what has already arrived without waiting for more. wl_display_prepare_read fails while
    // events are still queued, so those are dispatched first; once it succeeds it must be matched
    // by a read or a cancel, which is why both outcomes of the poll make a call. The last dispatch
    // runs the callbacks for what was just read.
    void Process() override {
        while (wl_display_prepare_read(dpy_) != 0) wl_display_dispatch_pending(dpy_);
        wl_display_flush(dpy_);
        pollfd p{wl_display_get_fd(dpy_), POLLIN, 0};
        if (::poll(&p, 1, 0) > 0) wl_display_read_events(dpy_);
        else wl_display_cancel_read(dpy_);
        wl_display_dispatch_pending(dpy_);
    }

    // Over a window of ours the pointer's own position. Elsewhere no client can see the pointer, so the
    // position is a token off every screen that changes whenever input arrived since the last reading:
    // "the mouse did not move" becomes "no input arrived".
    plat::Point Cursor() override {
        // Notices waiting on the socket must reach activity_ before it is asked, or input would be
        // counted one look late.
        Process();
        int64_t now = NowMs();
        if (pointer_.inside) {
            QPoint p = QCursor::pos();
            return ToDevice({p.x(), p.y()});
        }
        // The program reads the position twice for one sample (x, then y): the second reading is the first's.
        if (now - lastLook_ < kOneLookMs) return {-64 * (token_ + 1), -64};
        // Moves on a fresh look alone, not on a repeated reading. With looks at 0, 150 and 250 ms,
        // the one at 150 gets the old answer and the one at 250 is fresh, so frequent reading
        // cannot put off the next look for good.
        lastLook_ = now;
        if (mutter_)
            if (auto idle = MutterIdleTime()) activity_.IdleFor(now, int64_t(*idle));
        // Without a way to tell, every tick counts as one with input.
        bool input = activity_.Since(now) || !activityKnown_;
        Trace(std::string("wayland: ") + (input ? "input" : "no input") + " since the last look");
        // With token_ at 4 the x is -320; input makes it 5 and the x -384, which the caller sees
        // as a move. Without input both coordinates stay as they were.
        if (input) ++token_;
        return {-64 * (token_ + 1), -64};
    }

    void Warp(plat::Point) override {}  // a Wayland client cannot move the pointer
    bool ScreenOrigin(uint64_t, plat::Point&) override { return false; }
    bool WaitMapped(uint64_t, int) override { return true; }
    bool RequestFrame(uint64_t, int, plat::FrameInsets&) override { return false; }

    // Alt and Tab are keys for WinLoop, sent by the virtual keyboard if there is one, else by
    // KWin's fake input. Any other code counts as the keep-awake press and takes the route Probe
    // chose; with Route::None it does nothing.
    void Key(uint8_t vk, plat::KeyAction action) override {
        bool down = action == plat::KeyAction::Press;
        if (vk == plat::key::kAlt || vk == plat::key::kTab) {
            if (keyboard_) {
                Send(vk == plat::key::kAlt ? altCode_ : tabCode_, down);
            } else if (fake_) {
                // KWin's fake input takes evdev codes: left Alt 56, Tab 15.
                org_kde_kwin_fake_input_keyboard_key(fake_, vk == plat::key::kAlt ? 56 : 15,
                                                     down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
                // Requests wait in a client-side buffer until a flush; without one the key could
                // go out as late as the next Process.
                wl_display_flush(dpy_);
            } else {
                SayOnce(toldSwitch_, "cannot switch windows on this desktop (no virtual keyboard); WinLoop does nothing");
            }
            return;
        }
        // The keep-awake key.
        if (keepAwake_ == Route::Bus) {
            // The hold runs out by itself, so a release has nothing to undo. The Keyboard route
            // below passes on both halves, since a key that is pressed and not released would stay
            // down.
            if (down) bus_.Arm(ScaledInterval(kHoldMs));
        } else if (keepAwake_ == Route::Keyboard) {
            Send(spareCode_, down);
        } else if (keepAwake_ == Route::Inhibitor) {
            if (down) ArmInhibitor();
        }
    }

    // The compositor owns the keys. On KDE kglobalaccel gives them to programs; elsewhere the user binds
    // `kestrune --saver-now`, which reaches the receiver of the activation key through the instance's service.
    bool Grab(uint64_t receiver, plat::Modifiers mods, uint8_t vk) override {
        // The old key goes first, while grabs_ still says which action it belonged to. The new
        // pair must then be stored before ActionOf is called, because ActionOf reads it from
        // grabs_. A key of 0 is stored but not registered, and counts as success.
        Ungrab(receiver);
        grabs_[receiver] = {mods, vk};
        if (!accel_ || vk == 0) return true;
        std::string action = ActionOf(receiver);
        return GlobalAccel::Set(action, TitleOf(action), vk, plat::Has(mods, plat::Modifiers::Shift),
                                plat::Has(mods, plat::Modifiers::Ctrl), plat::Has(mods, plat::Modifiers::Alt));
    }
    void Ungrab(uint64_t receiver) override {
        auto it = grabs_.find(receiver);
        if (it == grabs_.end()) return;
        if (accel_ && it->second.second != 0) {
            // Looked up before the erase: a receiver missing from grabs_ is named "saver", so
            // erasing first would make WinLoop's receiver clear the activation key's action.
            std::string action = ActionOf(receiver);
            GlobalAccel::Clear(action, TitleOf(action));
        }
        grabs_.erase(it);
    }

private:
    enum class Route { None, Bus, Keyboard, Inhibitor };

    // Called once for each global the compositor announces. Those that match no branch are
    // ignored, and their pointers stay null, which Probe reads as not offered. Of several seats
    // the first is kept.
    void Global(wl_registry* r, uint32_t name, const char* iface, uint32_t version) {
        auto is = [&](const wl_interface& i) { return std::strcmp(iface, i.name) == 0; };
        auto bind = [&](const wl_interface& i, uint32_t max) {
            // Binding above the announced version is a protocol error, and binding above `max`
            // could bring events the listeners have no entry for. A wl_compositor announced as 6
            // is bound as 4, one announced as 3 as 3.
            return wl_registry_bind(r, name, &i, std::min(version, max));
        };
        if (is(wl_seat_interface) && !seat_) seat_ = static_cast<wl_seat*>(bind(wl_seat_interface, 1));
        else if (is(wl_compositor_interface)) compositor_ = static_cast<wl_compositor*>(bind(wl_compositor_interface, 4));
        else if (is(wl_shm_interface)) shm_ = static_cast<wl_shm*>(bind(wl_shm_interface, 1));
        else if (is(ext_idle_notifier_v1_interface))
            extIdle_ = static_cast<ext_idle_notifier_v1*>(bind(ext_idle_notifier_v1_interface, 1));
        else if (is(org_kde_kwin_idle_interface))
            kdeIdle_ = static_cast<org_kde_kwin_idle*>(bind(org_kde_kwin_idle_interface, 1));
        else if (is(zwp_idle_inhibit_manager_v1_interface))
            inhibit_ = static_cast<zwp_idle_inhibit_manager_v1*>(bind(zwp_idle_inhibit_manager_v1_interface, 1));
        else if (is(zwlr_layer_shell_v1_interface))
            layers_ = static_cast<zwlr_layer_shell_v1*>(bind(zwlr_layer_shell_v1_interface, 1));
        else if (is(org_kde_kwin_fake_input_interface) && version >= 4)
            fake_ = static_cast<org_kde_kwin_fake_input*>(bind(org_kde_kwin_fake_input_interface, 4));
        else if (is(zwp_virtual_keyboard_manager_v1_interface))
            keyboards_ = static_cast<zwp_virtual_keyboard_manager_v1*>(bind(zwp_virtual_keyboard_manager_v1_interface, 1));
    }

    // Picks a route for every job and says once what this desktop cannot do.
    void Probe() {
        // The order matters: the idle source is settled first, then the keyboard is opened,
        // because the choice of a keep-awake route depends on both. What cannot be done is
        // gathered here and printed at the end.
        std::vector<std::string> cannot;
        std::string idleRoute = "none";
        if (seat_ && extIdle_) {
            static const ext_idle_notification_v1_listener l = {
                [](void* s, ext_idle_notification_v1*) { static_cast<WaylandConnection*>(s)->Idled(); },
                [](void* s, ext_idle_notification_v1*) { static_cast<WaylandConnection*>(s)->Resumed(); }};
            extNotice_ = ext_idle_notifier_v1_get_idle_notification(extIdle_, kIdleMs, seat_);
            ext_idle_notification_v1_add_listener(extNotice_, &l, this);
            idleRoute = "ext-idle-notify";
        } else if (seat_ && kdeIdle_) {
            static const org_kde_kwin_idle_timeout_listener l = {
                [](void* s, org_kde_kwin_idle_timeout*) { static_cast<WaylandConnection*>(s)->Idled(); },
                [](void* s, org_kde_kwin_idle_timeout*) { static_cast<WaylandConnection*>(s)->Resumed(); }};
            kdeNotice_ = org_kde_kwin_idle_get_idle_timeout(kdeIdle_, seat_, kIdleMs);
            org_kde_kwin_idle_timeout_add_listener(kdeNotice_, &l, this);
            idleRoute = "org_kde_kwin_idle";
        } else if (MutterIdleTime()) {
            // This route has no listener; Cursor asks for the idle time itself at each fresh look.
            mutter_ = true;
            idleRoute = "Mutter IdleMonitor";
        }
        // While this is false, Cursor treats every fresh look as one with input.
        activityKnown_ = idleRoute != "none";
        // True for the two Wayland notice routes. Mutter's time is polled and leaves it false,
        // which passes over the Keyboard route and opens the Inhibitor one without the hook.
        bool notices = extNotice_ || kdeNotice_;

        // Keeping awake must not silence the idle notices the still ticks come from: a compositor's idle
        // inhibitor does (sway, KWin), the desktop's screen-saver service and input from a key do not.
        OpenKeyboard();
        std::string awakeRoute = "none";
        // Test hook: KESTRUNE_KEEP_AWAKE=inhibitor takes the compositor's inhibitor where it is offered.
        const char* hook = std::getenv("KESTRUNE_KEEP_AWAKE");
        bool inhibitorFirst = hook && std::strcmp(hook, "inhibitor") == 0 && inhibit_ && layers_;
        if (BusInhibit::Available() && !inhibitorFirst) {
            keepAwake_ = Route::Bus;
            awakeRoute = "org.freedesktop.ScreenSaver";
        } else if (keyboard_ && spareCode_ && notices && !inhibitorFirst) {
            keepAwake_ = Route::Keyboard;
            awakeRoute = "a key nothing is bound to, from a virtual keyboard";
        } else if (inhibit_ && layers_ && compositor_ && shm_ && (!notices || inhibitorFirst)) {
            keepAwake_ = Route::Inhibitor;
            awakeRoute = "zwp_idle_inhibit";
            if (notices) {
                // Notices that the inhibitor silences say nothing about stillness, so Cursor must
                // stop relying on them.
                activityKnown_ = false;
                cannot.push_back("count still minutes while it keeps the session awake (the compositor's idle "
                                 "inhibitor silences its idle notices): the screen saver starts only from the hotkey");
            }
        } else if (inhibit_ && notices) {
            // Of the two, the still minutes: without them the session would stay awake and unlocked for good.
            cannot.push_back("keep the session awake (the compositor's idle inhibitor would silence the idle "
                             "notices the still minutes come from); its own idle action may come first");
        } else {
            cannot.push_back("keep the session awake (no idle inhibitor and no screen-saver service)");
        }
        // The inhibitor branch also clears activityKnown_ but has already added its own message;
        // the route's name keeps this second one from being added there.
        if (!activityKnown_ && idleRoute == "none")
            cannot.push_back("see input (no idle notices): the screen saver starts only from the hotkey");
        // KWin ignores fake input from a client that has not authenticated. It is asked for just
        // where Key would use it, that is, without a virtual keyboard.
        if (fake_ && !keyboard_)
            org_kde_kwin_fake_input_authenticate(fake_, "Kestrune", "switching windows for WinLoop");
        if (!keyboard_ && !fake_) cannot.push_back("switch windows for WinLoop (no virtual keyboard)");

        // The callbacks capture `this`; service_ is a member, so it goes when the connection does.
        service_ = std::make_unique<InstanceService>([this] { SaverNow(); },
                                                     [this](const std::string& action) { ShortcutPressed(action); });
        if (!service_->Register())
            cannot.push_back("take `kestrune --saver-now` (no session bus, or its name is taken)");
        accel_ = GlobalAccel::Available();
        // Runs within the constructor, and so ahead of any Grab, which makes the first Set.
        if (accel_) GlobalAccel::Listen(*service_);

        Trace("wayland: still ticks from " + idleRoute + "; keep awake by " + awakeRoute +
              (accel_ ? "; hotkeys from kglobalaccel" : ""));
        if (!accel_)
            std::fprintf(stderr, "kestrune: Wayland desktop: the hotkey is a key bound in the compositor to "
                                 "`kestrune --saver-now`; WinLoop's Shift+Del cannot be taken here\n");
        for (const std::string& c : cannot) std::fprintf(stderr, "kestrune: on this desktop Kestrune cannot %s\n",
                                                        c.c_str());
    }

    void Idled() {
        Trace("wayland: idle");
        // The notice carries no time of its own, so it is dated when it is handled.
        activity_.Idled(NowMs());
    }
    void Resumed() {
        Trace("wayland: input");
        activity_.Resumed(NowMs());
    }

    // The program's two hotkeys are told apart by their keys: Shift+Del is WinLoop's; the first receiver made
    // with another key is the activation key's.
    bool IsWinLoop(uint64_t receiver) const {
        auto it = grabs_.find(receiver);
        return it != grabs_.end() && it->second.second == 0x2E && plat::Has(it->second.first, plat::Modifiers::Shift);
    }
    // The name follows from the stored key, so it changes when a receiver is grabbed again with
    // another one.
    std::string ActionOf(uint64_t receiver) const { return IsWinLoop(receiver) ? "winloop" : "saver"; }
    static std::string TitleOf(const std::string& action) {
        return action == "winloop" ? "Move between windows" : "Activate the screen saver";
    }

    void SaverNow() {
        // The map is ordered by receiver, so the lowest number with a key that is not WinLoop's is
        // taken. The return right after the call means the loop does not step on through a map
        // that the handler may have changed.
        for (const auto& [receiver, combo] : grabs_) {
            if (!IsWinLoop(receiver) && combo.second != 0) {
                if (onHotKey) onHotKey(receiver);
                return;
            }
        }
        std::fprintf(stderr, "kestrune: --saver-now: no activation key is set\n");
    }

    // Turns an action's name back into its receiver by naming each stored grab the way Grab did. A
    // name that fits none is dropped.
    void ShortcutPressed(const std::string& action) {
        for (const auto& [receiver, combo] : grabs_)
            if (combo.second != 0 && ActionOf(receiver) == action) {
                if (onHotKey) onHotKey(receiver);
                return;
            }
    }

    // A keyboard of our own with the system's default keymap: Alt and Tab for WinLoop, and a code without any
    // symbol for keep-awake, which focused programs ignore.
    void OpenKeyboard() {
        // A failure at any step leaves keyboard_ null, and Probe and Key then turn to the other
        // routes. The codes may already be set by then, so a code alone does not mean that there
        // is a keyboard.
        if (!keyboards_ || !seat_) return;
        xkb_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        xkb_rule_names names{};
        keymap_ = xkb_ ? xkb_keymap_new_from_names(xkb_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
        if (!keymap_) return;
        xkbState_ = xkb_state_new(keymap_);
        // XKB key codes are the evdev ones plus 8. Stopping above 8 keeps the `code - 8` in Send
        // at 1 or more, and the unsigned counter from wrapping.
        for (xkb_keycode_t k = xkb_keymap_max_keycode(keymap_); k >= xkb_keymap_min_keycode(keymap_) && k > 8; --k) {
            bool empty = true;
            for (xkb_layout_index_t l = 0; l < xkb_keymap_num_layouts_for_key(keymap_, k); ++l)
                if (xkb_keymap_num_levels_for_key(keymap_, k, l) > 0) {
                    const xkb_keysym_t* syms = nullptr;
                    if (xkb_keymap_key_get_syms_by_level(keymap_, k, l, 0, &syms) > 0) empty = false;
                }
            // The walk goes downwards, so the first empty code kept is the highest. altCode_ and
            // tabCode_ are overwritten instead and end with the lowest match.
            if (empty && !spareCode_) spareCode_ = k;
            const xkb_keysym_t* syms = nullptr;
            if (xkb_keymap_key_get_syms_by_level(keymap_, k, 0, 0, &syms) > 0) {
                if (syms[0] == XKB_KEY_Alt_L) altCode_ = k;
                if (syms[0] == XKB_KEY_Tab) tabCode_ = k;
            }
        }
        char* text = xkb_keymap_get_as_string(keymap_, XKB_KEYMAP_FORMAT_TEXT_V1);
        if (!text) return;
        // The receiver reads the keymap as a null-terminated string, so the size counts the
        // terminator.
        size_t size = std::strlen(text) + 1;
        int fd = memfd_create("kestrune-keymap", MFD_CLOEXEC);
        bool ok = fd >= 0 && ftruncate(fd, off_t(size)) == 0 && write(fd, text, size) == ssize_t(size);
        std::free(text);
        if (ok) {
            keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboards_, seat_);
            // The protocol refuses keys from a keyboard without a keymap. Creating the keyboard
            // only once the file is complete, and sending the keymap at once, means that a
            // non-null keyboard_ is ready for Send.
            zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, uint32_t(size));
        }
        // libwayland duplicates a descriptor when it queues the request, so this one can be closed
        // before the flush.
        if (fd >= 0) ::close(fd);
    }

    void Send(xkb_keycode_t code, bool down) {
        // A code of 0 was not found in the keymap, so there is nothing to send.
        if (!keyboard_ || !code) return;
        int64_t now = NowMs();
        // Noted before the key goes out, so that the notice it causes finds it on record.
        activity_.OwnKey(now);
        // The protocol takes evdev codes: XKB code 64 goes out as 56.
        zwp_virtual_keyboard_v1_key(keyboard_, uint32_t(now), code - 8,
                                    down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
        // The compositor takes the modifiers from the keyboard's word, not from its keys.
        xkb_state_update_key(xkbState_, code, down ? XKB_KEY_DOWN : XKB_KEY_UP);
        // xkbState_ mirrors the keys sent so far and must be updated before it is read. Pressing
        // Alt puts it into the depressed mask, where it stays through the Tab that follows until
        // Alt is released; that is how the compositor comes to see Alt+Tab.
        zwp_virtual_keyboard_v1_modifiers(keyboard_, xkb_state_serialize_mods(xkbState_, XKB_STATE_MODS_DEPRESSED),
                                          xkb_state_serialize_mods(xkbState_, XKB_STATE_MODS_LATCHED),
                                          xkb_state_serialize_mods(xkbState_, XKB_STATE_MODS_LOCKED), 0);
        wl_display_flush(dpy_);
    }

    // A 1x1 transparent surface on the bottom layer, never taking input, carries the compositor's inhibitor;
    // the hold ends when the presses stop.
    void ArmInhibitor() {
        // The surface is made at the first press and kept; later holds create and destroy the
        // inhibitor alone.
        if (!surface_) {
            surface_ = wl_compositor_create_surface(compositor_);
            layer_ = zwlr_layer_shell_v1_get_layer_surface(layers_, surface_, nullptr, ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM,
                                                           "kestrune-awake");
            static const zwlr_layer_surface_v1_listener l = {
                [](void* s, zwlr_layer_surface_v1* ls, uint32_t serial, uint32_t, uint32_t) {
                    auto* self = static_cast<WaylandConnection*>(s);
                    // A configure must be acknowledged before the commit that answers it, and
                    // Paint makes that commit.
                    zwlr_layer_surface_v1_ack_configure(ls, serial);
                    self->Paint();
                },
                [](void*, zwlr_layer_surface_v1*) {}};
            zwlr_layer_surface_v1_add_listener(layer_, &l, this);
            zwlr_layer_surface_v1_set_size(layer_, 1, 1);
            zwlr_layer_surface_v1_set_anchor(layer_, 1 | 4);  // top left
            wl_region* none = wl_compositor_create_region(compositor_);
            // An empty region lets clicks pass to whatever lies below. The surface takes a copy,
            // so the region can be destroyed at once.
            wl_surface_set_input_region(surface_, none);
            wl_region_destroy(none);
            // The first commit must carry no buffer: it asks the compositor for a configure, and
            // attaching a buffer before that is a protocol error. The pixel therefore comes from
            // the listener, through Paint.
            wl_surface_commit(surface_);
        }
        // A press during a hold keeps the inhibitor it finds and just restarts the timer below.
        if (!inhibitor_) {
            inhibitor_ = zwp_idle_inhibit_manager_v1_create_inhibitor(inhibit_, surface_);
            wl_surface_commit(surface_);
            Trace("wayland: idle inhibitor on");
        }
        wl_display_flush(dpy_);
        lapse_.setSingleShot(true);
        // Drops the lambda of the press before, so that one timeout runs one handler.
        QObject::disconnect(&lapse_, nullptr, nullptr, nullptr);
        QObject::connect(&lapse_, &QTimer::timeout, [this] {
            if (!inhibitor_) return;
            zwp_idle_inhibitor_v1_destroy(inhibitor_);
            inhibitor_ = nullptr;
            wl_display_flush(dpy_);
        });
        lapse_.start(int(ScaledInterval(kHoldMs)));
    }

    // Runs at every configure. The inhibitor counts while its surface is visible, and the pixel is
    // what makes it so. The buffer is never written again after its creation, so it can be
    // attached anew without waiting for the compositor to release it.
    void Paint() {
        if (buffer_) {
            wl_surface_attach(surface_, buffer_, 0, 0);
            wl_surface_commit(surface_);
            return;
        }
        int fd = memfd_create("kestrune-pixel", MFD_CLOEXEC);
        // On failure buffer_ stays null, and the next configure tries again.
        if (fd < 0 || ftruncate(fd, 4) != 0) {
            if (fd >= 0) ::close(fd);
            return;
        }
        // A fresh file is zeros: one transparent pixel.
        wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, 4);
        // One pixel of ARGB8888 takes 4 bytes, so the stride and the whole file are 4 bytes long.
        // The buffer keeps the memory alive after the pool and the descriptor are gone.
        buffer_ = wl_shm_pool_create_buffer(pool, 0, 1, 1, 4, WL_SHM_FORMAT_ARGB8888);
        wl_shm_pool_destroy(pool);
        ::close(fd);
        wl_surface_attach(surface_, buffer_, 0, 0);
        wl_surface_damage(surface_, 0, 0, 1, 1);
        // Attach and damage are pending state until this commit applies them together.
        wl_surface_commit(surface_);
    }

    static void SayOnce(bool& told, const char* what) {
        if (told) return;
        told = true;
        std::fprintf(stderr, "kestrune: %s\n", what);
    }

    wl_display* dpy_;
    wl_registry* registry_ = nullptr;
    wl_seat* seat_ = nullptr;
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
    // XKB codes, 8 above the evdev ones; 0 means none was found.
    xkb_keycode_t spareCode_ = 0, altCode_ = 0, tabCode_ = 0;

    Route keepAwake_ = Route::None;
    BusInhibit bus_;
    QTimer lapse_;
    std::unique_ptr<InstanceService> service_;
    PointerWatch pointer_;
    // Receiver to modifiers and key code, 0 for no key. Filled even without kglobalaccel, because
    // SaverNow searches it.
    std::map<uint64_t, std::pair<plat::Modifiers, uint8_t>> grabs_;
    InputActivity activity_{kIdleMs, kOwnMs, NowMs()};
    bool activityKnown_ = false, mutter_ = false, accel_ = false, toldSwitch_ = false;
    // Counts the looks that found input; Cursor turns it into a position.
    int token_ = 0;
    int64_t lastLook_ = 0;
};

}  // namespace

// A null name makes libwayland take the display from the environment. `error` is written on
// failure alone, and with WAYLAND_DISPLAY unset it shows an empty name. On success the returned
// object owns the display.
std::unique_ptr<XConnection> OpenWaylandConnection(std::string& error) {
    wl_display* d = wl_display_connect(nullptr);
    if (!d) {
        const char* name = std::getenv("WAYLAND_DISPLAY");
        error = std::string("cannot reach the Wayland compositor \"") + (name ? name : "") + "\"";
        return nullptr;
    }
    return std::make_unique<WaylandConnection>(d);
}

}  // namespace kes::lnx
