// WaylandKeyboard.cpp - keys sent on Wayland: WinLoop's Alt+Tab and the keep-awake press, from a virtual keyboard
// of our own (or KWin's fake input).
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fake-input-client.h"
#include "platform/linux/LinuxPeers.h"
#include "platform/linux/wayland/WaylandConnection.h"
#include "virtual-keyboard-unstable-v1-client.h"

namespace kes::lnx::wl {

// Alt and Tab serve WinLoop and return early. Any other vk counts as the keep-awake press,
// whatever its value, and goes by the route Probe picked; without a route it does nothing.
void WaylandConnection::Key(uint8_t vk, plat::KeyAction action) {
    bool down = action == plat::KeyAction::Press;
    if (vk == plat::key::kAlt || vk == plat::key::kTab) {
        if (keyboard_) {
            Send(vk == plat::key::kAlt ? altCode_ : tabCode_, down);
        } else if (fake_) {
            // KWin's fake input takes evdev codes.
            org_kde_kwin_fake_input_keyboard_key(fake_, vk == plat::key::kAlt ? KEY_LEFTALT : KEY_TAB,
                                                 down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
            wl_display_flush(dpy_);
        } else {
            SayOnce(toldSwitch_, "cannot switch windows on this desktop (no virtual keyboard); WinLoop does nothing");
        }
        return;
    }
    // The keep-awake key.
    if (keepAwake_ == Route::Bus) {
        // The hold is timed and runs out by itself, so only the press arms it and the release is
        // ignored.
        if (down) bus_.Arm(ScaledInterval(kHoldMs));
    } else if (keepAwake_ == Route::Keyboard) {
        Send(spareCode_, down);
    } else if (keepAwake_ == Route::Inhibitor) {
        if (down) ArmInhibitor();
    }
}

// A keyboard of our own with the system's default keymap: Alt and Tab for WinLoop, and a code without any
// symbol for keep-awake, which focused programs ignore.
void WaylandConnection::OpenKeyboard() {
    // Every early return in this method leaves keyboard_ null, which Key, Send and Probe read as
    // having no virtual keyboard.
    if (!keyboards_ || !seat_) return;
    xkb_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_rule_names names{};
    keymap_ = xkb_ ? xkb_keymap_new_from_names(xkb_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    if (!keymap_) return;
    xkbState_ = xkb_state_new(keymap_);
    // The walk goes from the highest code down. The first empty key met becomes spareCode_, while
    // altCode_ and tabCode_ are overwritten and end as the lowest match. Stopping above 8 keeps
    // code - 8 in Send at 1 or more.
    for (xkb_keycode_t k = xkb_keymap_max_keycode(keymap_); k >= xkb_keymap_min_keycode(keymap_) && k > 8; --k) {
        bool empty = true;
        // A key is empty when no layout gives it a symbol at the first level; a key without any
        // layout counts too.
        for (xkb_layout_index_t l = 0; l < xkb_keymap_num_layouts_for_key(keymap_, k); ++l)
            if (xkb_keymap_num_levels_for_key(keymap_, k, l) > 0) {
                const xkb_keysym_t* syms = nullptr;
                if (xkb_keymap_key_get_syms_by_level(keymap_, k, l, 0, &syms) > 0) empty = false;
            }
        if (empty && !spareCode_) spareCode_ = k;
        const xkb_keysym_t* syms = nullptr;
        if (xkb_keymap_key_get_syms_by_level(keymap_, k, 0, 0, &syms) > 0) {
            if (syms[0] == XKB_KEY_Alt_L) altCode_ = k;
            if (syms[0] == XKB_KEY_Tab) tabCode_ = k;
        }
    }
    char* text = xkb_keymap_get_as_string(keymap_, XKB_KEYMAP_FORMAT_TEXT_V1);
    if (!text) return;
    // The size includes the closing NUL, since the receiver reads the mapped keymap as a C string.
    size_t size = std::strlen(text) + 1;
    int fd = memfd_create("kestrune-keymap", MFD_CLOEXEC);
    bool ok = fd >= 0 && ftruncate(fd, off_t(size)) == 0 && write(fd, text, size) == ssize_t(size);
    std::free(text);
    if (ok) {
        keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboards_, seat_);
        // The keymap has to precede the first key: the protocol makes a key without one an error.
        zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, uint32_t(size));
    }
    if (fd >= 0) ::close(fd);
}

void WaylandConnection::Send(xkb_keycode_t code, bool down) {
    if (!keyboard_ || !code) return;
    int64_t now = NowMs();
    // Noted before the key is sent, so any notice the key brings comes after this mark.
    activity_.OwnKey(now);
    // XKB codes are evdev codes plus 8, and the protocol wants evdev: left Alt, 64 in the usual
    // keymap, goes out as 56.
    zwp_virtual_keyboard_v1_key(keyboard_, uint32_t(now), code - 8,
                                down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    // The compositor takes the modifiers from the keyboard's word, not from its keys.
    xkb_state_update_key(xkbState_, code, down ? XKB_KEY_DOWN : XKB_KEY_UP);
    // Sent after the state took in the key: once Alt is down its modifier is in the depressed
    // mask, so the Tab that follows is read as Alt+Tab.
    zwp_virtual_keyboard_v1_modifiers(keyboard_, xkb_state_serialize_mods(xkbState_, XKB_STATE_MODS_DEPRESSED),
                                      xkb_state_serialize_mods(xkbState_, XKB_STATE_MODS_LATCHED),
                                      xkb_state_serialize_mods(xkbState_, XKB_STATE_MODS_LOCKED), 0);
    wl_display_flush(dpy_);
}

void WaylandConnection::SayOnce(bool& told, const char* what) {
    if (told) return;
    told = true;
    std::fprintf(stderr, "kestrune: %s\n", what);
}

}  // namespace kes::lnx::wl
