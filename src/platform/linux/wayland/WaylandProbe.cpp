// WaylandProbe.cpp - the compositor's globals, and the route picked for every job at start.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ext-idle-notify-v1-client.h"
#include "fake-input-client.h"
#include "idle-client.h"
#include "idle-inhibit-unstable-v1-client.h"
#include "platform/linux/LinuxReport.h"
#include "platform/linux/wayland/WaylandConnection.h"
#include "virtual-keyboard-unstable-v1-client.h"
#include "wlr-layer-shell-unstable-v1-client.h"

namespace kes::lnx::wl {

// Called with each global the registry announces. Those that match nothing in the chain are
// ignored, and their members stay null, which is how Probe and the other methods tell what is on
// offer.
void WaylandConnection::Global(wl_registry* r, uint32_t name, const char* iface, uint32_t version) {
    auto is = [&](const wl_interface& i) { return std::strcmp(iface, i.name) == 0; };
    // Binds at the lower of the offered version and the highest one handled here: with a limit of
    // 4, an offer of 6 gives 4 and an offer of 3 gives 3.
    auto bind = [&](const wl_interface& i, uint32_t max) {
        return wl_registry_bind(r, name, &i, std::min(version, max));
    };
    // The first seat wins; a further one matches no branch and is ignored.
    if (is(wl_seat_interface) && !seat_) {
        seat_ = static_cast<wl_seat*>(bind(wl_seat_interface, 1));
        static const wl_seat_listener l = {
            [](void* s, wl_seat*, uint32_t caps) { static_cast<WaylandConnection*>(s)->seatCaps_ = caps; }, nullptr};
        wl_seat_add_listener(seat_, &l, this);
    } else if (is(wl_output_interface)) {
        // Held on the heap because the listener keeps its address, which must survive the growth
        // of outputs_. The scale is kept at 1 or more, so the buffer sizes computed from it never
        // shrink to zero.
        auto out = std::make_unique<OutputInfo>();
        out->name = name;
        // Scale events exist from version 2 on; an output bound at version 1 keeps the default
        // scale of 1.
        out->output = static_cast<wl_output*>(bind(wl_output_interface, 2));
        static const wl_output_listener l = {
            [](void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*, int32_t) {},
            [](void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {},
            [](void*, wl_output*) {},
            [](void* o, wl_output*, int32_t scale) { static_cast<OutputInfo*>(o)->scale = std::max(1, scale); },
            nullptr, nullptr};  // version 4's events: bound at version 2
        wl_output_add_listener(out->output, &l, out.get());
        outputs_.push_back(std::move(out));
    }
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
void WaylandConnection::Probe() {
    // Each entry is the tail of a sentence that the loop at the end starts with "cannot".
    std::vector<std::string> cannot;
    std::string idleRoute = "none";
    // One source is chosen, the ext protocol before KDE's. Mutter is asked only when neither gives
    // notices, so at most one listener feeds Idled and Resumed.
    if (seat_ && extIdle_) {
        static const ext_idle_notification_v1_listener l = {
            [](void* s, ext_idle_notification_v1*) { static_cast<WaylandConnection*>(s)->Idled(); },
            [](void* s, ext_idle_notification_v1*) { static_cast<WaylandConnection*>(s)->Resumed(); }};
        // Idled comes after kIdleMs without input on this seat, and Resumed with the first input
        // after that.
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
        // Mutter is polled and not listened to: with this flag set, Cursor asks for the idle time
        // at each look.
        mutter_ = true;
        idleRoute = "Mutter IdleMonitor";
    }
    // When false, Cursor treats every look as one with input, so no still time adds up.
    activityKnown_ = idleRoute != "none";
    // Mutter's polled time does not count as notices, so with it the spare key is not chosen as
    // the keep-awake route.
    bool notices = extNotice_ || kdeNotice_;

    // Keeping awake must not silence the idle notices the still ticks come from: a compositor's idle
    // inhibitor does (sway, KWin), the desktop's screen-saver service and input from a key do not.
    OpenKeyboard();
    std::string awakeRoute = "none";
    // Test hook: KESTRUNE_KEEP_AWAKE=inhibitor takes the compositor's inhibitor where it is offered.
    const char* hook = std::getenv("KESTRUNE_KEEP_AWAKE");
    // The hook takes effect only when both the inhibitor and the layer shell are there, because
    // the inhibitor needs a surface to hang on. Otherwise the usual order applies.
    bool inhibitorFirst = hook && std::strcmp(hook, "inhibitor") == 0 && inhibit_ && layers_;
    // The order is the screen-saver service, the spare key, the portal and last the inhibitor. The
    // hook's flag closes the first three branches.
    if (!inhibitorFirst && BusInhibit::Offered(BusInhibit::Service::ScreenSaver)) {
        keepAwake_ = Route::Bus;
        awakeRoute = "org.freedesktop.ScreenSaver";
    } else if (keyboard_ && spareCode_ && notices && !inhibitorFirst) {
        keepAwake_ = Route::Keyboard;
        awakeRoute = "a key nothing is bound to, from a virtual keyboard";
    } else if (!inhibitorFirst && BusInhibit::Offered(BusInhibit::Service::Portal)) {
        // After the key: a portal may offer Inhibit with nothing behind it on this desktop.
        keepAwake_ = Route::Bus;
        // The bus object is told its service only for the portal; the ScreenSaver branch uses it
        // as it stands.
        bus_.Use(BusInhibit::Service::Portal);
        awakeRoute = "org.freedesktop.portal.Inhibit";
    } else if (inhibit_ && layers_ && compositor_ && shm_ && (!notices || inhibitorFirst)) {
        keepAwake_ = Route::Inhibitor;
        awakeRoute = "zwp_idle_inhibit";
        if (notices) {
            // Reached only through the hook. The inhibitor would silence the notices, and the
            // missing notices would look like stillness although someone is typing, so Cursor is
            // made to count every tick as input.
            activityKnown_ = false;
            cannot.push_back("count still minutes while it keeps the session awake (the compositor's idle "
                             "inhibitor silences its idle notices): the screen saver starts only from the hotkey");
        }
    } else if (inhibit_ && notices) {
        // Of the two, the still minutes: without them the session would stay awake and unlocked for good.
        cannot.push_back("keep the session awake (the compositor's idle inhibitor would silence the idle "
                         "notices the still minutes come from); its own idle action may come first");
    } else {
        // Also reached when an inhibitor is offered without the layer shell, compositor or shared
        // memory it needs, as long as there are no notices.
        cannot.push_back("keep the session awake (no idle inhibitor, no screen-saver service and no portal)");
    }
    // The route name is tested as well because the hook's branch clears activityKnown_ with a
    // route present and has already added its own message.
    if (!activityKnown_ && idleRoute == "none")
        cannot.push_back("see input (no idle notices): the screen saver starts only from the hotkey");
    // KWin wants this request before it accepts fake keys. It is sent only when our own keyboard
    // is missing, as Key prefers that one.
    if (fake_ && !keyboard_) org_kde_kwin_fake_input_authenticate(fake_, "Kestrune", "switching windows for WinLoop");
    if (!keyboard_ && !fake_) cannot.push_back("switch windows for WinLoop (no virtual keyboard)");

    accel_ = GlobalAccel::Available();
    if (accel_) {
        // The handler is in place before listening starts, so no shortcut can arrive while it is
        // still empty.
        service_.onShortcut = [this](const std::string& action) { ShortcutPressed(action); };
        GlobalAccel::Listen(service_);
    }

    // GNOME's custom shortcut is tried only where KDE's global shortcuts are missing, so at most
    // one of the two is in use.
    if (!accel_) gnome_ = gnome::Shortcut::Open();

    Trace("wayland: still ticks from " + idleRoute + "; keep awake by " + awakeRoute +
          (accel_ ? "; hotkeys from kglobalaccel" : gnome_ ? "; the activation key from GNOME's custom shortcuts" : ""));
    // With kglobalaccel nothing is printed here, as the hotkeys work there. The other two cases
    // tell the user how the saver is started.
    if (gnome_)
        std::fprintf(stderr, "kestrune: GNOME desktop: the activation key is GNOME's custom shortcut \"Kestrune: start "
                             "the saver\" (kept by Kestrune); WinLoop's Shift+Del cannot be taken here\n");
    else if (!accel_)
        std::fprintf(stderr, "kestrune: Wayland desktop: the hotkey is a key bound in the compositor to "
                             "`kestrune --saver-now`; WinLoop's Shift+Del cannot be taken here\n");
    for (const std::string& c : cannot)
        std::fprintf(stderr, "kestrune: on this desktop Kestrune cannot %s\n", c.c_str());
}

}  // namespace kes::lnx::wl
