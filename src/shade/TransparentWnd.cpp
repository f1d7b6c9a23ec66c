// TransparentWnd.cpp - constant opacity for a window, through a library looked up at run time.
#include "shade/TransparentWnd.h"

#include <algorithm>

#include "toolkit/Forms.h"
#include "toolkit/SysUtils.h"

namespace kes {

namespace {
// Shared by every instance; each construction sets it anew. It stays callable while any
// instance holds the library, and only an instance holding it calls it.
uint64_t LayeredAttributesProc = 0;
}  // namespace

KES_CLASS_INFO(TTransparentWnd, TComponent) {
    t.Bool("AutoOpaque", &TTransparentWnd::AutoOpaque, &TTransparentWnd::SetAutoOpaque);
}

TTransparentWnd::TTransparentWnd(TComponent* owner)
    : TComponent(owner) {
    if (plat::Platform* platform = Platform()) user32_ = platform->LoadOpacityLibrary();
    LayeredAttributesProc = user32_ ? user32_->OpacityFunction() : 0;
}

TTransparentWnd::~TTransparentWnd() = default;

plat::Platform* TTransparentWnd::Platform() const {
    TApplication* app = Application();
    return app ? &app->Platform() : nullptr;
}

uint8_t AlphaForPercent(uint8_t percent) {
    // A wrapped subtraction would turn 101 % into a nearly opaque window.
    const int p = std::min<int>(percent, 100);
    return uint8_t((100 - p) * 255 / 100);
}

void TTransparentWnd::MakeOpaque(uint64_t window) {
    plat::Platform* platform = Platform();
    if (platform && platform->IsWindow(window)) platform->SetLayeredStyle(window, false);
}

void TTransparentWnd::SetWindowTransparency(uint64_t window, uint8_t percent) {
    if (!user32_ || LayeredAttributesProc == 0 || !Platform()->IsWindow(window)) return;
    plat::Platform& platform = *Platform();
    if (autoOpaque_ && percent == 0) {
        MakeOpaque(window);
        return;
    }
    platform.SetLayeredStyle(window, true);
    platform.SetWindowAlpha(LayeredAttributesProc, window, AlphaForPercent(percent));
}

void TTransparentWnd::SetFormTransparency(uint8_t percent) {
    auto* form = dynamic_cast<TCustomForm*>(Owner());
    if (!form) throw Exception("Invalid class typecast");
    SetWindowTransparency(form->Handle(), percent);
}

}  // namespace kes
