// WaylandKeepAwake.cpp - the compositor's idle inhibitor as the keep-awake route, held while presses come.
#include <sys/mman.h>
#include <unistd.h>

#include "idle-inhibit-unstable-v1-client.h"
#include "platform/linux/LinuxPeers.h"
#include "platform/linux/LinuxReport.h"
#include "platform/linux/wayland/WaylandConnection.h"
#include "wlr-layer-shell-unstable-v1-client.h"

namespace kes::lnx::wl {

// A 1x1 transparent surface on the bottom layer, never taking input, carries the compositor's inhibitor;
// the hold ends when the presses stop.
void WaylandConnection::ArmInhibitor() {
    // The surface and its layer role are built on the first call and kept when the hold lapses.
    // Later calls find surface_ set and need only a new inhibitor.
    if (!surface_) {
        surface_ = wl_compositor_create_surface(compositor_);
        layer_ = zwlr_layer_shell_v1_get_layer_surface(layers_, surface_, nullptr, ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM,
                                                       "kestrune-awake");
        static const zwlr_layer_surface_v1_listener l = {
            [](void* s, zwlr_layer_surface_v1* ls, uint32_t serial, uint32_t, uint32_t) {
                auto* self = static_cast<WaylandConnection*>(s);
                zwlr_layer_surface_v1_ack_configure(ls, serial);
                self->Paint();
            },
            [](void*, zwlr_layer_surface_v1*) {}};
        zwlr_layer_surface_v1_add_listener(layer_, &l, this);
        zwlr_layer_surface_v1_set_size(layer_, 1, 1);
        zwlr_layer_surface_v1_set_anchor(layer_, 1 | 4);  // top left
        wl_region* none = wl_compositor_create_region(compositor_);
        // An empty input region lets clicks on this pixel fall through to whatever lies below. The
        // surface takes a copy of the region, so it can be destroyed at once.
        wl_surface_set_input_region(surface_, none);
        wl_region_destroy(none);
        // The layer shell wants a first commit without a buffer and answers it with a configure.
        // Only after that is acknowledged may a buffer be attached, which is why Paint runs from
        // the listener.
        wl_surface_commit(surface_);
    }
    if (!inhibitor_) {
        inhibitor_ = zwp_idle_inhibit_manager_v1_create_inhibitor(inhibit_, surface_);
        wl_surface_commit(surface_);
        Trace("wayland: idle inhibitor on");
    }
    wl_display_flush(dpy_);
    lapse_.setSingleShot(true);
    // Each call connects the lambda anew. Without this disconnect the handlers would pile up, one
    // per press.
    QObject::disconnect(&lapse_, nullptr, nullptr, nullptr);
    QObject::connect(&lapse_, &QTimer::timeout, [this] {
        if (!inhibitor_) return;
        zwp_idle_inhibitor_v1_destroy(inhibitor_);
        inhibitor_ = nullptr;
        wl_display_flush(dpy_);
    });
    // Starting a running timer restarts it, so the hold is counted from the latest press: presses
    // at 0 and t end it at t plus the scaled kHoldMs.
    lapse_.start(int(ScaledInterval(kHoldMs)));
}

void WaylandConnection::Paint() {
    // A repeated configure attaches the same pixel again, as its content never changes.
    if (buffer_) {
        wl_surface_attach(surface_, buffer_, 0, 0);
        wl_surface_commit(surface_);
        return;
    }
    int fd = memfd_create("kestrune-pixel", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, 4) != 0) {
        if (fd >= 0) ::close(fd);
        return;
    }
    // A fresh file is zeros: one transparent pixel.
    wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, 4);
    buffer_ = wl_shm_pool_create_buffer(pool, 0, 1, 1, 4, WL_SHM_FORMAT_ARGB8888);
    // The buffer keeps the pool's memory alive, so the pool and our descriptor can both go before
    // the compositor reads the pixel.
    wl_shm_pool_destroy(pool);
    ::close(fd);
    wl_surface_attach(surface_, buffer_, 0, 0);
    wl_surface_damage(surface_, 0, 0, 1, 1);
    wl_surface_commit(surface_);
}

}  // namespace kes::lnx::wl
