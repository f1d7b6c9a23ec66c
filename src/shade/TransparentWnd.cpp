// TransparentWnd.cpp - constant opacity for the owner form's window.
#include "shade/TransparentWnd.h"

#include "toolkit/Forms.h"
#include "toolkit/SysUtils.h"

namespace kes {

KES_CLASS_INFO(TTransparentWnd, TComponent) {
    t.Bool("AutoOpaque", &TTransparentWnd::AutoOpaque,
                                       &TTransparentWnd::SetAutoOpaque);
}

TTransparentWnd::TTransparentWnd(TComponent* owner) : TComponent(owner) {}

uint8_t AlphaForPercent(uint8_t percent) {
    return uint8_t((uint8_t(100 - percent) * 255) / 100);
}

void TTransparentWnd::SetFormTransparency(uint8_t percent) {
    auto* form = dynamic_cast<TCustomForm*>(Owner());
    if (!form) throw Exception("Invalid class typecast");
    form->HandleNeeded();
    if (autoOpaque_ && percent == 0)
        form->SetOpacity(std::nullopt);
    else
        form->SetOpacity(AlphaForPercent(percent));
}

}  // namespace kes
