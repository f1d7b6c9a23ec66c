// kes_wltool.cpp - the Wayland tests' helper: a virtual keyboard and pointer that live as long as the run, and an
// idle watch.
//
//   kes_wltool input     reads "key|down|up KEYSYM", "move X Y [W H]" (W by H: the layout, 1024x768 unless
//                        said) and "click" (left) or "rclick" (right) lines from stdin, answers "ok" (or "error ...") for each;
//                        wlroots' virtual devices, else KWin's fake input
//   kes_wltool idle MS   prints "IDLE" and "RESUMED" as the compositor reports MS of no input and its end
// One set of devices for the whole run: a compositor drops the first events of a device that has just appeared.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "ext-idle-notify-v1-client.h"
#include "fake-input-client.h"
#include "idle-client.h"
#include "virtual-keyboard-unstable-v1-client.h"
#include "wlr-virtual-pointer-unstable-v1-client.h"

namespace {

// Connects to the compositor, gathers the interfaces it offers into these pointers and then runs
// one mode until stdin or the connection ends. Global fills the pointers during the first
// roundtrip in main, and a pointer still null afterwards means the compositor lacks that
// interface. Both modes prefer one set of protocols and fall back to KDE's. Input turns each line
// into device events and answers after a roundtrip, while Idle leaves the printing to listeners
// called from its dispatch loop.
wl_seat* g_seat = nullptr;
zwp_virtual_keyboard_manager_v1* g_vkm = nullptr;
zwlr_virtual_pointer_manager_v1* g_vpm = nullptr;
org_kde_kwin_fake_input* g_fake = nullptr;  // KWin's, where the wlroots devices are missing
org_kde_kwin_idle* g_kdeIdle = nullptr;
ext_idle_notifier_v1* g_extIdle = nullptr;

// Called once for each interface the compositor announces. The number given to bind is the version
// this code is written for, and binding above the announced one is a protocol error. Fake input is
// therefore taken only from version 4, the first with the keyboard request that Input sends; an
// older one leaves g_fake null.
void Global(void*, wl_registry* r, uint32_t name, const char* iface, uint32_t version) {
    // The first seat is kept. A further one fails this test and matches none of the names below.
    if (!std::strcmp(iface, wl_seat_interface.name) && !g_seat)
        g_seat = static_cast<wl_seat*>(wl_registry_bind(r, name, &wl_seat_interface, 1));
    else if (!std::strcmp(iface, zwp_virtual_keyboard_manager_v1_interface.name))
        g_vkm = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(r, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    else if (!std::strcmp(iface, zwlr_virtual_pointer_manager_v1_interface.name))
        g_vpm = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(r, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    else if (!std::strcmp(iface, org_kde_kwin_fake_input_interface.name) && version >= 4)
        g_fake = static_cast<org_kde_kwin_fake_input*>(wl_registry_bind(r, name, &org_kde_kwin_fake_input_interface, 4));
    else if (!std::strcmp(iface, org_kde_kwin_idle_interface.name))
        g_kdeIdle = static_cast<org_kde_kwin_idle*>(wl_registry_bind(r, name, &org_kde_kwin_idle_interface, 1));
    else if (!std::strcmp(iface, ext_idle_notifier_v1_interface.name))
        g_extIdle = static_cast<ext_idle_notifier_v1*>(wl_registry_bind(r, name, &ext_idle_notifier_v1_interface, 1));
}
// libwayland aborts on an event whose listener entry is null, so removals need a handler even
// though they are ignored.
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistry = {Global, GlobalRemove};

// Wayland event times are 32-bit milliseconds from an arbitrary start, so the cut to 32 bits,
// which wraps after about 49.7 days, is acceptable. The steady clock does not jump when the system
// time is set.
uint32_t NowMs() {
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void Say(const char* what) {
    std::printf("%s\n", what);
    // Output to a pipe is buffered in blocks; without the flush a reader would wait for an answer
    // that is still held here.
    std::fflush(stdout);
}

void Idled() { Say("IDLE"); }
void Resumed() { Say("RESUMED"); }
void KdeIdle(void*, org_kde_kwin_idle_timeout*) { Idled(); }
void KdeResumed(void*, org_kde_kwin_idle_timeout*) { Resumed(); }
// libwayland picks the handler by position, so the entries must keep the order of the protocol's
// events: idle, then resumed.
const org_kde_kwin_idle_timeout_listener kKdeTimeout = {KdeIdle, KdeResumed};
void ExtIdle(void*, ext_idle_notification_v1*) { Idled(); }
void ExtResumed(void*, ext_idle_notification_v1*) { Resumed(); }
const ext_idle_notification_v1_listener kExtTimeout = {ExtIdle, ExtResumed};

int Idle(wl_display* d, uint32_t ms) {
    if (g_extIdle) {
        ext_idle_notification_v1_add_listener(ext_idle_notifier_v1_get_idle_notification(g_extIdle, ms, g_seat),
                                              &kExtTimeout, nullptr);
    } else if (g_kdeIdle) {
        // This request takes the seat before the time, the other way round from the one above.
        org_kde_kwin_idle_timeout_add_listener(org_kde_kwin_idle_get_idle_timeout(g_kdeIdle, g_seat, ms),
                                               &kKdeTimeout, nullptr);
    } else {
        Say("error: no idle protocol");
        return 1;
    }
    // Once the roundtrip returns, the compositor has handled the request, so whoever reads
    // "watching" knows that the count has begun.
    wl_display_roundtrip(d);
    Say("watching");
    // The handlers print from inside the dispatch, hence the empty body. The loop ends only when
    // dispatch fails, for example because the compositor has gone, and that counts as a normal
    // end.
    while (wl_display_dispatch(d) != -1) {
    }
    return 0;
}

int Input(wl_display* d) {
    // One missing manager moves both devices to fake input; the two kinds are never mixed.
    bool fake = !g_vkm || !g_vpm;
    if (fake && !g_fake) {
        Say("error: no virtual keyboard or pointer");
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer = nullptr;
    // KWin ignores fake input from a client that has not authenticated, so this comes before any
    // event.
    if (fake) org_kde_kwin_fake_input_authenticate(g_fake, "kes_wltool", "end-to-end tests");
    else pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(g_vpm, g_seat);
    xkb_context* ctx = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_rule_names names{};  // the system's defaults (us)
    xkb_keymap* keymap = xkb_keymap_new_from_names(ctx, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) {
        Say("error: no keymap");
        return 1;
    }
    xkb_state* state = xkb_state_new(keymap);
    char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    // Counts the closing zero byte, because the receiver maps the file and reads it as a string.
    size_t size = std::strlen(text) + 1;
    int fd = memfd_create("kes-keymap", MFD_CLOEXEC);
    // The tests run in order, each relying on the one before. A short write counts as a failure,
    // since part of a keymap is of no use.
    if (fd < 0 || ftruncate(fd, off_t(size)) != 0 || write(fd, text, size) != ssize_t(size)) {
        Say("error: keymap file");
        return 1;
    }
    zwp_virtual_keyboard_v1* kb = nullptr;
    if (!fake) {
        kb = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(g_vkm, g_seat);
        // The protocol wants a keymap before the first key; a key sent without one is an error.
        zwp_virtual_keyboard_v1_keymap(kb, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, uint32_t(size));
    }
    wl_display_roundtrip(d);
    Say("ready");

    std::string line;
    while (std::getline(std::cin, line)) {
        std::string verb = line.substr(0, line.find(' '));
        // "down Shift_L" gives the verb down and the name Shift_L. A line without a space leaves
        // the name empty, which is fine for a click and ends in an error for a key.
        std::string name = line.find(' ') == std::string::npos ? "" : line.substr(line.find(' ') + 1);
        if (verb == "move") {
            // The extent is the whole layout's (sway maps it onto every output together).
            unsigned x = 0, y = 0, w = 1024, h = 768;
            // Fields that are not given keep their defaults: "move 300 200" leaves the extent at
            // 1024 by 768.
            std::sscanf(name.c_str(), "%u %u %u %u", &x, &y, &w, &h);
            if (fake) {
                // Fake input takes the layout position itself as a fixed-point number, so W and H
                // play no part here.
                org_kde_kwin_fake_input_pointer_motion_absolute(g_fake, wl_fixed_from_int(int(x)),
                                                                wl_fixed_from_int(int(y)));
            } else {
                // The position counts as a share of the extent: x 512 of 1024 is the middle,
                // however wide the layout really is. The frame that follows closes the group of
                // pointer events.
                zwlr_virtual_pointer_v1_motion_absolute(pointer, NowMs(), x, y, w, h);
                zwlr_virtual_pointer_v1_frame(pointer);
            }
            wl_display_roundtrip(d);
            Say("ok");
            continue;
        }
        if (verb == "click" || verb == "rclick") {
            const uint32_t button = verb == "click" ? 0x110 : 0x111;  // BTN_LEFT, BTN_RIGHT
            for (bool down : {true, false}) {
                // Inside this loop the name hides the xkb state declared further up.
                uint32_t state = down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED;
                if (fake) {
                    org_kde_kwin_fake_input_button(g_fake, button, state);
                } else {
                    zwlr_virtual_pointer_v1_button(pointer, NowMs(), button, state);
                    zwlr_virtual_pointer_v1_frame(pointer);
                }
                wl_display_roundtrip(d);
                // Holds the button for 30 ms, so that press and release do not fall together.
                if (down) usleep(30000);
            }
            Say("ok");
            continue;
        }
        // Ignoring case prefers the lower-case symbol, so "A" and "a" both name the plain letter,
        // which is what the search below can find.
        xkb_keysym_t sym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_CASE_INSENSITIVE);
        xkb_keycode_t code = 0;
        for (xkb_keycode_t k = xkb_keymap_min_keycode(keymap); k <= xkb_keymap_max_keycode(keymap) && !code; ++k) {
            const xkb_keysym_t* syms = nullptr;
            // Looks only at the first layout and its unshifted level, and the first key that
            // matches wins. A symbol that needs Shift, such as exclam on a us keyboard, is not
            // found; it takes "down Shift_L", "key 1" and "up Shift_L".
            int n = xkb_keymap_key_get_syms_by_level(keymap, k, 0, 0, &syms);
            for (int i = 0; i < n; ++i)
                if (syms[i] == sym) code = k;
        }
        // An unknown verb also ends up here, so it gets its one answer too and the loop carries
        // on.
        if (sym == XKB_KEY_NoSymbol || !code || (verb != "key" && verb != "down" && verb != "up")) {
            std::printf("error: cannot send \"%s\"\n", line.c_str());
            std::fflush(stdout);
            continue;
        }
        // XKB keycodes are the evdev ones plus 8, hence the subtraction: the key for a is 38 in
        // the keymap and goes out as 30.
        auto send = [&](bool down) {
            uint32_t how = down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED;
            if (fake) {  // evdev codes; the compositor keeps the modifiers itself
                org_kde_kwin_fake_input_keyboard_key(g_fake, code - 8, how);
                wl_display_roundtrip(d);
                return;
            }
            zwp_virtual_keyboard_v1_key(kb, NowMs(), code - 8, how);
            // The compositor takes modifiers from the keyboard's word, not from the keys.
            xkb_state_update_key(state, code, down ? XKB_KEY_DOWN : XKB_KEY_UP);
            // The xkb state outlives the line, so a Shift sent with "down" stays in the mask for
            // later keys until its "up". The closing 0 is the layout, the same one the search
            // used.
            zwp_virtual_keyboard_v1_modifiers(kb, xkb_state_serialize_mods(state, XKB_STATE_MODS_DEPRESSED),
                                              xkb_state_serialize_mods(state, XKB_STATE_MODS_LATCHED),
                                              xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED), 0);
            wl_display_roundtrip(d);
        };
        // "key" passes all three steps: press, 20 ms, release. "down" stops after the press and
        // "up" sends just the release, so the caller has to pair them.
        if (verb != "up") send(true);
        if (verb == "key") usleep(20000);
        if (verb != "down") send(false);
        Say("ok");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    wl_display* d = wl_display_connect(nullptr);
    if (!d) {
        Say("error: no Wayland display");
        return 1;
    }
    wl_registry_add_listener(wl_display_get_registry(d), &kRegistry, nullptr);
    // The compositor announces its interfaces before it answers this roundtrip, so the pointers
    // are settled when it returns.
    wl_display_roundtrip(d);
    if (!g_seat) {
        Say("error: no seat");
        return 1;
    }
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "input") return Input(d);
    // "idle" without a time falls through to the usage text and exit code 2, while 1 stands for a
    // failure in the modes or the connection.
    if (mode == "idle" && argc > 2) return Idle(d, uint32_t(std::atoi(argv[2])));
    std::fprintf(stderr, "usage: kes_wltool input | idle MS\n");
    return 2;
}
