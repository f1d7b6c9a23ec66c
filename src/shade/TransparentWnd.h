// TransparentWnd.h - makes its owner form see-through by a percentage.
#pragma once

#include <cstdint>

#include "toolkit/Classes.h"

namespace kes {

class TTransparentWnd : public TComponent {
    KES_CLASS(TTransparentWnd)
public:
    explicit TTransparentWnd(TComponent* owner);

    // With AutoOpaque, 0 % takes the layered style away instead of alpha 255.
    bool AutoOpaque() const { return autoOpaque_; }
    void SetAutoOpaque(bool v) { autoOpaque_ = v; }

    // 0 opaque .. 100 invisible, on the owner form's window (made if needed).
    void SetFormTransparency(uint8_t percent);

private:
    bool autoOpaque_ = false;
};

// (100 - percent) * 255 / 100, truncated.
uint8_t AlphaForPercent(uint8_t percent);

}  // namespace kes
