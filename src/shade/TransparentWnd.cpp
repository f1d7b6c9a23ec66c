// TransparentWnd.cpp - constant opacity for the owner form's window.
#include "shade/TransparentWnd.h"

#include "toolkit/Forms.h"
#include "toolkit/SysUtils.h"

namespace kes {

const TClassInfo& TTransparentWnd::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo i{"TTransparentWnd", &TComponent::StaticClassInfo(), {}};
        PropTable<TTransparentWnd>(i).Bool("AutoOpaque", &TTransparentWnd::AutoOpaque,
                                           &TTransparentWnd::SetAutoOpaque);
        return i;
    }();
    return info;
}

TTransparentWnd::TTransparentWnd(TComponent* owner) : TComponent(owner) {}

uint8_t AlphaForPercent(uint8_t percent) {
    return uint8_t((uint8_t(100 - percent) * 255) / 100);
}

void TTransparentWnd::SetFormTransparency(uint8_t percent) {
    auto* form = dynamic_cast<TCustomForm*>(Owner());
    if (!form) throw Exception("Invalid class typecast");
    plat::WindowPeer& w = form->Window();
    if (autoOpaque_ && percent == 0)
        w.SetOpacity(std::nullopt);
    else
        w.SetOpacity(AlphaForPercent(percent));
}

}  // namespace kes
