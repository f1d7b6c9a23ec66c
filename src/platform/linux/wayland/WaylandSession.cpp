// WaylandSession.cpp - the backend's Wayland connection: opening it, its event loop and its teardown.
#include "platform/linux/wayland/WaylandSession.h"

#include <poll.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdlib>

#include "ext-idle-notify-v1-client.h"
#include "idle-client.h"
#include "idle-inhibit-unstable-v1-client.h"
#include "platform/linux/wayland/WaylandConnection.h"
#include "virtual-keyboard-unstable-v1-client.h"

namespace kes::lnx {

namespace wl {

// Counts from the steady clock's own epoch, so only the difference between two results means
// anything; changing the system time does not disturb it.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

WaylandConnection::WaylandConnection(wl_display* d, InstanceService& service) : dpy_(d), service_(service) {
    // Static because libwayland keeps the pointer rather than a copy; the lambdas capture nothing
    // and get the object back through self.
    static const wl_registry_listener listener = {
        [](void* self, wl_registry* r, uint32_t name, const char* iface, uint32_t version) {
            static_cast<WaylandConnection*>(self)->Global(r, name, iface, version);
        },
        [](void* self, wl_registry*, uint32_t name) {
            auto& outputs = static_cast<WaylandConnection*>(self)->outputs_;
            // The registry reports the removal of any global by number; one that matches no output
            // changes nothing.
            for (auto it = outputs.begin(); it != outputs.end(); ++it)
                if ((*it)->name == name) {
                    wl_output_destroy((*it)->output);
                    outputs.erase(it);
                    break;
                }
        }};
    registry_ = wl_display_get_registry(dpy_);
    wl_registry_add_listener(registry_, &listener, this);
    // Blocks until the compositor has announced its present globals, so Global has seen them
    // before Probe runs.
    wl_display_roundtrip(dpy_);
    qApp->installEventFilter(&pointer_);
    Probe();
    wl_display_flush(dpy_);
}

// Protocol objects go first, since destroying them needs the display that the last line closes.
WaylandConnection::~WaylandConnection() {
    if (keyboard_) zwp_virtual_keyboard_v1_destroy(keyboard_);
    if (inhibitor_) zwp_idle_inhibitor_v1_destroy(inhibitor_);
    if (extNotice_) ext_idle_notification_v1_destroy(extNotice_);
    if (kdeNotice_) org_kde_kwin_idle_timeout_release(kdeNotice_);
    for (auto& out : outputs_) wl_output_destroy(out->output);
    if (xkbState_) xkb_state_unref(xkbState_);
    if (keymap_) xkb_keymap_unref(keymap_);
    if (xkb_) xkb_context_unref(xkb_);
    wl_display_disconnect(dpy_);
}

// Never waits for input. Preparing to read fails while events are still queued, so those are
// dispatched first.
void WaylandConnection::Process() {
    while (wl_display_prepare_read(dpy_) != 0) wl_display_dispatch_pending(dpy_);
    wl_display_flush(dpy_);
    pollfd p{wl_display_get_fd(dpy_), POLLIN, 0};
    // A prepared read must end in either a read or a cancel; with a timeout of 0, a quiet socket
    // takes the cancel.
    if (::poll(&p, 1, 0) > 0) wl_display_read_events(dpy_);
    else wl_display_cancel_read(dpy_);
    // Reading only queues the events; their listeners run here.
    wl_display_dispatch_pending(dpy_);
}

}  // namespace wl

std::unique_ptr<DesktopConnection> OpenWaylandConnection(std::string& error, InstanceService& service) {
    wl_display* d = wl_display_connect(nullptr);
    if (!d) {
        // Null when the variable is unset; the message then shows an empty name.
        const char* name = std::getenv("WAYLAND_DISPLAY");
        error = std::string("cannot reach the Wayland compositor \"") + (name ? name : "") + "\"";
        return nullptr;
    }
    return std::make_unique<wl::WaylandConnection>(d, service);
}

}  // namespace kes::lnx
