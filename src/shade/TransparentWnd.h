// TransparentWnd.h - makes its owner form see-through by a percentage.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/platform.h"
#include "toolkit/Classes.h"

namespace kes {

class TTransparentWnd : public TComponent {
    KES_CLASS(TTransparentWnd)
public:
    // Loads the system's library for see-through windows, held until destruction.
    explicit TTransparentWnd(TComponent* owner);
    ~TTransparentWnd() override;

    // With AutoOpaque, 0 % takes the layered style away instead of alpha 255.
    bool AutoOpaque() const { return autoOpaque_; }
    void SetAutoOpaque(bool v) { autoOpaque_ = v; }

    // Takes the layered style off a window; not a window: nothing.
    void MakeOpaque(uint64_t window);
    // 0 opaque .. 100 invisible; more than 100 counts as 100. Does nothing without the
    // system's opacity function or for a handle that is no window.
    void SetWindowTransparency(uint64_t window, uint8_t percent);
    // The same on the owner form's window (made if needed); the owner must be a form.
    void SetFormTransparency(uint8_t percent);

    bool LibraryLoaded() const { return user32_ != nullptr; }

private:
    plat::Platform* Platform() const;  // null without an application

    bool autoOpaque_ = false;
    std::unique_ptr<plat::OpacityLibraryPeer> user32_;
};

// (100 - percent) * 255 / 100, truncated; percent above 100 counts as 100.
uint8_t AlphaForPercent(uint8_t percent);

}  // namespace kes
