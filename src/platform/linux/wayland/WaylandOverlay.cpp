// WaylandOverlay.cpp - the overlay on Wayland: a layer-shell surface over every output, drawn from our own buffers,
// with the seat's pointer and keyboard read while it is up.
#include "platform/linux/wayland/WaylandOverlay.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/linux/LinuxKeys.h"
#include "platform/linux/LinuxQueue.h"
#include "platform/linux/LinuxReport.h"
#include "platform/linux/wayland/WaylandConnection.h"
#include "wlr-layer-shell-unstable-v1-client.h"

namespace kes::lnx::wl {

// One output's surface and what it shows now. The listeners keep the raw address, so a cover is
// held by unique_ptr and stays allocated until the overlay goes, even after Close.
struct LayerOverlay::Cover {
    LayerOverlay* owner = nullptr;
    bool main = false;
    int scale = 1;
    wl_surface* surface = nullptr;
    zwlr_layer_surface_v1* layer = nullptr;
    // The size from the last configure, in surface units rather than buffer pixels. Zero means not
    // configured yet or closed, and Draw then does nothing.
    int w = 0, h = 0;
    bool drawn = false;
    uint32_t drawnFill = 0;  // what a cover without the picture shows now

    // Can run twice, once when the output goes and again from the destructor, because the pointers
    // are cleared. The layer role goes before the surface it belongs to.
    void Close() {
        if (layer) zwlr_layer_surface_v1_destroy(layer);
        if (surface) wl_surface_destroy(surface);
        layer = nullptr;
        surface = nullptr;
        w = h = 0;
    }
};

// Pairs a wl_buffer with its overlay so that the release event can find the list. Allocated in
// Draw and freed exactly once, by that event or by the overlay's destructor.
struct LayerOverlay::Buffer {
    LayerOverlay* owner = nullptr;
    wl_buffer* buffer = nullptr;
};

// The listeners reach the overlay's private parts through this one friend.
struct OverlayListeners {
    static constexpr zwlr_layer_surface_v1_listener kLayer = {
        [](void* data, zwlr_layer_surface_v1*, uint32_t serial, uint32_t w, uint32_t h) {
            auto* c = static_cast<LayerOverlay::Cover*>(data);
            c->owner->Configured(*c, serial, w, h);
        },
        // The output went away: so does its cover.
        [](void* data, zwlr_layer_surface_v1*) { static_cast<LayerOverlay::Cover*>(data)->Close(); }};

    // The compositor has finished reading this buffer. It leaves the list before it is deleted,
    // otherwise the destructor would free it a second time.
    static constexpr wl_buffer_listener kBuffer = {[](void* data, wl_buffer*) {
        auto* b = static_cast<LayerOverlay::Buffer*>(data);
        auto& list = b->owner->buffers_;
        list.erase(std::remove(list.begin(), list.end(), b), list.end());
        wl_buffer_destroy(b->buffer);
        delete b;
    }};

    static constexpr wl_pointer_listener kPointer = {
        [](void* data, wl_pointer*, uint32_t, wl_surface* s, wl_fixed_t x, wl_fixed_t y) {
            auto* o = static_cast<LayerOverlay*>(data);
            // Null when the surface is not one of our open covers; motion and buttons are then
            // dropped until the next enter.
            o->under_ = o->CoverOf(s);
            bool other = o->under_ && !o->under_->main;
            Trace(std::string("wayland: pointer over the overlay") + (other ? " (another output)" : ""));
            // Button events carry no position, so the last one from enter or motion is kept for
            // Pointer.
            o->px_ = x;
            o->py_ = y;
        },
        [](void* data, wl_pointer*, uint32_t, wl_surface*) { static_cast<LayerOverlay*>(data)->under_ = nullptr; },
        [](void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
            auto* o = static_cast<LayerOverlay*>(data);
            o->px_ = x;
            o->py_ = y;
            if (!o->under_ || !o->events_.onMotion) return;
            plat::Point at{wl_fixed_to_int(x), wl_fixed_to_int(y)};
            // The handler, the point and the main flag are copied now, because under_ may have
            // changed by the time the event is delivered.
            o->Deliver([fn = o->events_.onMotion, at, main = o->under_->main] { fn(at, main); });
        },
        [](void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state) {
            static_cast<LayerOverlay*>(data)->Pointer(button, state == WL_POINTER_BUTTON_STATE_PRESSED);
        },
        [](void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {},
        nullptr, nullptr, nullptr, nullptr, nullptr};  // later versions' events: the seat is bound at version 1

    // The keymap event comes before the keys and hands us a descriptor, which is closed here
    // whatever the format. Modifiers arrive as masks of their own, so KeyEvent never updates the
    // state from keys.
    static constexpr wl_keyboard_listener kKeyboard = {
        [](void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
            if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) static_cast<LayerOverlay*>(data)->Keymap(fd, size);
            ::close(fd);
        },
        [](void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {},
        [](void*, wl_keyboard*, uint32_t, wl_surface*) {},
        [](void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
            static_cast<LayerOverlay*>(data)->KeyEvent(key, state == WL_KEYBOARD_KEY_STATE_PRESSED);
        },
        [](void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked,
           uint32_t group) {
            auto* o = static_cast<LayerOverlay*>(data);
            if (o->keys_) xkb_state_update_mask(o->keys_, depressed, latched, locked, 0, 0, group);
        },
        nullptr};
};

LayerOverlay::LayerOverlay(const OverlayGlobals& g, OverlayEvents events) : g_(g), events_(std::move(events)) {
    std::vector<OutputInfo> outputs = g_.outputs;
    if (outputs.empty()) outputs.push_back({});  // the compositor's choice
    for (size_t i = 0; i < outputs.size(); ++i) {
        auto c = std::make_unique<Cover>();
        c->owner = this;
        c->main = i == 0;
        c->scale = outputs[i].scale;
        c->surface = wl_compositor_create_surface(g_.compositor);
        c->layer = zwlr_layer_shell_v1_get_layer_surface(g_.layers, c->surface, outputs[i].output,
                                                         ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "kestrune-shade");
        zwlr_layer_surface_v1_add_listener(c->layer, &OverlayListeners::kLayer, c.get());
        zwlr_layer_surface_v1_set_anchor(c->layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP |
                                                       ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                                       ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT |
                                                       ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
        // Zero by zero with all four edges anchored asks the compositor to stretch the surface
        // over the output and tell its size in the configure.
        zwlr_layer_surface_v1_set_size(c->layer, 0, 0);
        zwlr_layer_surface_v1_set_exclusive_zone(c->layer, -1);  // over the panels too
        // The keys go to the main output's cover only: the window they are meant for shows there.
        zwlr_layer_surface_v1_set_keyboard_interactivity(c->layer, c->main ? 1 : 0);
        wl_surface_commit(c->surface);
        // Moving the unique_ptr leaves the cover at the same address, so the pointer given to the
        // listener above stays good. Nothing may use c after this.
        covers_.push_back(std::move(c));
    }
    // Asking a seat for a device it does not have is a protocol error, so the capabilities are
    // checked first.
    if (g_.seat && (g_.seatCaps & WL_SEAT_CAPABILITY_POINTER)) {
        pointer_ = wl_seat_get_pointer(g_.seat);
        wl_pointer_add_listener(pointer_, &OverlayListeners::kPointer, this);
    }
    if (g_.seat && (g_.seatCaps & WL_SEAT_CAPABILITY_KEYBOARD)) {
        keyboard_ = wl_seat_get_keyboard(g_.seat);
        wl_keyboard_add_listener(keyboard_, &OverlayListeners::kKeyboard, this);
    }
    // The first configure of every cover (its output's size) comes with this round trip.
    wl_display_roundtrip(g_.display);
}

// alive_ is cleared before anything is torn down, since events already posted carry this flag. The
// xkb context is left alone: it belongs to the connection.
LayerOverlay::~LayerOverlay() {
    *alive_ = false;
    for (auto& c : covers_) c->Close();
    // What is left here are buffers the compositor has not released, for which no release event
    // will be handled any more.
    for (Buffer* b : buffers_) {
        wl_buffer_destroy(b->buffer);
        delete b;
    }
    // The seat is bound at version 1, which has no release request: the proxies go on our side only.
    if (pointer_) wl_pointer_destroy(pointer_);
    if (keyboard_) wl_keyboard_destroy(keyboard_);
    if (keys_) xkb_state_unref(keys_);
    if (keymap_) xkb_keymap_unref(keymap_);
    wl_display_flush(g_.display);
}

// Only the main cover decides. Another output without a size is simply not drawn, and the overlay
// still counts as usable.
bool LayerOverlay::Ready() const {
    const Cover& main = *covers_.front();
    return main.layer && main.w > 0 && main.h > 0;
}

// In surface units: the main cover's buffer is this size times MainScale(), so 1920x1080 at scale
// 2 takes 3840x2160 pixels.
plat::Point LayerOverlay::MainSize() const {
    const Cover& main = *covers_.front();
    return {main.w, main.h};
}

int LayerOverlay::MainScale() const { return covers_.front()->scale; }

// The acknowledgement must precede the commit made in Draw. Clearing drawn first means that a
// cover whose drawing fails here is tried again by the next Present.
void LayerOverlay::Configured(Cover& c, uint32_t serial, uint32_t w, uint32_t h) {
    zwlr_layer_surface_v1_ack_configure(c.layer, serial);
    c.w = int(w);
    c.h = int(h);
    c.drawn = false;
    Draw(c);
}

// A closed cover has a null surface, so the first test keeps a null s from matching it.
LayerOverlay::Cover* LayerOverlay::CoverOf(wl_surface* s) {
    for (auto& c : covers_)
        if (c->surface && c->surface == s) return c.get();
    return nullptr;
}

// Every drawing gets fresh memory and a new buffer, so pixels the compositor may still be reading
// are never overwritten.
void LayerOverlay::Draw(Cover& c) {
    if (!c.layer || c.w <= 0 || c.h <= 0) return;
    const int w = c.w * c.scale, h = c.h * c.scale;  // the output's own pixels
    // For a 1920x1080 cover at scale 2, w is 3840, stride 15360 and bytes 33177600. The products
    // are taken in size_t to keep them out of int.
    const size_t stride = size_t(w) * 4, bytes = stride * size_t(h);
    int fd = memfd_create("kestrune-overlay", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, off_t(bytes)) != 0) {
        if (fd >= 0) ::close(fd);
        ReportFailure("memfd_create", "no memory for the overlay's picture");
        return;
    }
    void* mem = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mem == MAP_FAILED) {
        ::close(fd);
        ReportFailure("mmap", "no memory for the overlay's picture");
        return;
    }
    auto* px = static_cast<uint32_t*>(mem);
    const bool picture = c.main && !picture_.empty();
    for (int y = 0; y < h; ++y) {
        uint32_t* row = px + size_t(y) * size_t(w);
        int from = 0;
        if (picture && y < pictureH_) {
            // The picture sits at the top left, cropped or padded with fill_. With w 1000, a
            // picture 800 wide gives 800 pixels and 200 of fill; one 1200 wide gives its first
            // 1000, while the source still advances 1200 per row.
            from = std::min(w, pictureW_);
            std::memcpy(row, picture_.data() + size_t(y) * size_t(pictureW_), size_t(from) * 4);
        }
        std::fill(row + from, row + w, fill_);
    }
    // Only our view goes; the pixels live on in the file behind the descriptor that the pool is
    // made from.
    munmap(mem, bytes);
    wl_shm_pool* pool = wl_shm_create_pool(g_.shm, fd, int32_t(bytes));
    // The words of picture_ and fill_ were copied unchanged, so callers must supply them in this
    // pixel format.
    auto* b = new Buffer{this, wl_shm_pool_create_buffer(pool, 0, w, h, int32_t(stride), WL_SHM_FORMAT_ARGB8888)};
    wl_shm_pool_destroy(pool);
    ::close(fd);
    wl_buffer_add_listener(b->buffer, &OverlayListeners::kBuffer, b);
    buffers_.push_back(b);
    // Set only once the memory was obtained, so a cover that failed above stays marked for
    // drawing.
    c.drawn = true;
    c.drawnFill = fill_;
    // The buffer's sides must be multiples of the scale, which holds because w and h were made by
    // multiplying with it.
    wl_surface_set_buffer_scale(c.surface, c.scale);
    wl_surface_attach(c.surface, b->buffer, 0, 0);
    // Damage is counted in surface units, hence c.w and c.h and not the buffer's w and h.
    wl_surface_damage(c.surface, 0, 0, c.w, c.h);
    wl_surface_commit(c.surface);
}

// A null picture or a side of zero or less means the bare colour everywhere. The pixels are copied
// because a later configure draws them again, after the caller's array may be gone.
void LayerOverlay::Present(const uint32_t* picture, int width, int height, uint32_t fill) {
    if (picture && width > 0 && height > 0) {
        picture_.assign(picture, picture + size_t(width) * size_t(height));
        pictureW_ = width;
        pictureH_ = height;
    } else {
        picture_.clear();
        pictureW_ = pictureH_ = 0;
    }
    fill_ = fill;
    // A cover of the bare colour is drawn again only when the colour changed.
    for (auto& c : covers_)
        if (c->main || !c->drawn || c->drawnFill != fill_) Draw(*c);
    wl_display_flush(g_.display);
}

void LayerOverlay::Pointer(uint32_t button, bool down) {
    if (!under_ || !events_.onButton) return;
    // The program's numbers are 0 for left, 1 for right and 2 for middle; other buttons are
    // dropped.
    int b = button == BTN_RIGHT ? 1 : button == BTN_MIDDLE ? 2 : button == BTN_LEFT ? 0 : -1;
    if (b < 0) return;
    // wl_fixed_t counts in 1/256 of a unit, so 2624 is 10.25 and becomes 10.
    plat::Point at{wl_fixed_to_int(px_), wl_fixed_to_int(py_)};
    Deliver([fn = events_.onButton, at, b, down, main = under_->main] { fn(at, b, down, main); });
}

// The descriptor stays the caller's to close. On any failure the previous keymap and state remain
// in use.
void LayerOverlay::Keymap(int fd, uint32_t size) {
    if (!g_.xkb) return;
    void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (map == MAP_FAILED) return;
    xkb_keymap* km = xkb_keymap_new_from_string(g_.xkb, static_cast<const char*>(map), XKB_KEYMAP_FORMAT_TEXT_V1,
                                                XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(map, size);
    if (!km) return;
    // The old pair is let go only once the new keymap has compiled, so KeyEvent never meets a
    // half-replaced one.
    if (keys_) xkb_state_unref(keys_);
    if (keymap_) xkb_keymap_unref(keymap_);
    keymap_ = km;
    keys_ = xkb_state_new(km);
}

// Keys are dropped until a keymap has arrived, and so are symbols for which KeyCodeOfSym gives 0.
void LayerOverlay::KeyEvent(uint32_t key, bool down) {
    if (!keys_ || !events_.onKey) return;
    uint8_t vk = KeyCodeOfSym(xkb_state_key_get_one_sym(keys_, key + 8));  // evdev code to XKB's
    if (!vk) return;
    auto on = [this](const char* mod) {
        // The call gives 1 for active, 0 for not and -1 when the keymap has no such modifier;
        // testing above 0 takes the last as not held.
        return xkb_state_mod_name_is_active(keys_, mod, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    plat::Modifiers held = plat::Modifiers::None;
    if (on(XKB_MOD_NAME_SHIFT)) held |= plat::Modifiers::Shift;
    if (on(XKB_MOD_NAME_CTRL)) held |= plat::Modifiers::Ctrl;
    if (on(XKB_MOD_NAME_ALT)) held |= plat::Modifiers::Alt;
    Deliver([fn = events_.onKey, vk, down, held] { fn(vk, down, held); });
}

void LayerOverlay::Deliver(std::function<void()> fn) { PostLater(alive_, std::move(fn)); }

// Returns null when the layer shell cannot be used, and the caller then has to show a window
// instead.
std::unique_ptr<Overlay> WaylandConnection::CreateOverlay(OverlayEvents events) {
    // Test hook: KESTRUNE_OVERLAY=none shows full-screen windows as a compositor without a layer shell does.
    const char* hook = std::getenv("KESTRUNE_OVERLAY");
    if (!layers_ || !compositor_ || !shm_ || (hook && std::strcmp(hook, "none") == 0)) return nullptr;
    // Shared with OpenKeyboard, which may have made it already. The connection keeps ownership and
    // the overlay only borrows it.
    if (!xkb_) xkb_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    OverlayGlobals g{dpy_, compositor_, shm_, layers_, seat_, seatCaps_, {}, xkb_};
    // Copied in the order the registry announced them, so the first output announced becomes the
    // main one, with the scale known at this moment.
    for (auto& out : outputs_) g.outputs.push_back(*out);
    auto overlay = std::make_unique<LayerOverlay>(g, std::move(events));
    // The constructor has waited one round trip for the sizes. Returning null here also destroys
    // the covers made so far.
    if (!overlay->Ready()) {
        ReportFailure("zwlr_layer_shell_v1", "the compositor gave the overlay no output; the window is shown instead");
        return nullptr;
    }
    return overlay;
}

}  // namespace kes::lnx::wl
