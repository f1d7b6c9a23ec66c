// WaylandOverlay.h - the overlay on Wayland: a layer-shell surface over every output, drawn from our own buffers,
// with the seat's pointer and keyboard read while it is up.
#pragma once

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>
#include <vector>

#include "platform/linux/LinuxDesktop.h"

struct zwlr_layer_shell_v1;
struct zwlr_layer_surface_v1;

namespace kes::lnx::wl {

// An output as the connection knows it: its global's name and its scale (pixels of a buffer per pixel of the
// desktop).
struct OutputInfo {
    uint32_t name = 0;
    wl_output* output = nullptr;
    int32_t scale = 1;
};

// What the overlay needs of the connection; all of it outlives the overlay.
struct OverlayGlobals {
    wl_display* display = nullptr;
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    zwlr_layer_shell_v1* layers = nullptr;
    wl_seat* seat = nullptr;
    uint32_t seatCaps = 0;  // WL_SEAT_CAPABILITY_*
    std::vector<OutputInfo> outputs;  // the first is the main one
    xkb_context* xkb = nullptr;
};

class LayerOverlay final : public Overlay {
public:
    LayerOverlay(const OverlayGlobals& g, OverlayEvents events);
    ~LayerOverlay() override;
    // False when no output took a surface within a round trip.
    bool Ready() const;
    plat::Point MainSize() const override;
    int MainScale() const override;
    void Present(const uint32_t* picture, int width, int height, uint32_t fill) override;

    struct Cover;
    struct Buffer;

private:
    void Configured(Cover& c, uint32_t serial, uint32_t w, uint32_t h);
    void Draw(Cover& c);
    Cover* CoverOf(wl_surface* s);
    void Pointer(uint32_t button, bool down);
    void KeyEvent(uint32_t key, bool down);
    void Keymap(int fd, uint32_t size);
    // Hands an event to the program after this connection's reading is over (see LinuxDesktop.h).
    void Deliver(std::function<void()> fn);

    OverlayGlobals g_;
    OverlayEvents events_;
    std::vector<std::unique_ptr<Cover>> covers_;
    std::vector<Buffer*> buffers_;  // still held by the compositor
    std::vector<uint32_t> picture_;
    int pictureW_ = 0, pictureH_ = 0;
    uint32_t fill_ = 0;
    wl_pointer* pointer_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* keys_ = nullptr;
    Cover* under_ = nullptr;  // the cover the pointer is over
    wl_fixed_t px_ = 0, py_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    friend struct OverlayListeners;
};

}  // namespace kes::lnx::wl
