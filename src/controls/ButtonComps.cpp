// ButtonComps.cpp - the flat hover button.
#include "controls/ButtonComps.h"

#include "toolkit/Designer.h"

namespace kes {

KES_CLASS_INFO(TEncartaButton, TControl) {
    t.Str("Caption", &TControl::Caption, &TControl::SetCaption)
        .Int("Color", &TControl::Color, &TControl::SetColor, "TColor")
        .Int("ColorBorder", &TEncartaButton::ColorBorder, &TEncartaButton::SetColorBorder, "TColor")
        .Int("ColorOver", &TEncartaButton::ColorOver, &TEncartaButton::SetColorOver, "TColor")
        .Int("ColorDown", &TEncartaButton::ColorDown, &TEncartaButton::SetColorDown, "TColor")
        .Int("ColorOverCaption", &TEncartaButton::ColorOverCaption,
             &TEncartaButton::SetColorOverCaption, "TColor")
        .Bool("ShowCaption", &TEncartaButton::ShowCaption, &TEncartaButton::SetShowCaption)
        .Notify("OnClick", &TControl::OnClick);
}

TEncartaButton::TEncartaButton(TComponent* owner) : TControl(owner) {
    SetBounds(0, 0, 86, 22);
}

void TEncartaButton::SetParent(TWinControl* parent) {
    TControl::SetParent(parent);
    if (parent) SetCaption(Name());  // every placement shows the name until told otherwise
}

plat::ControlEvents TEncartaButton::PeerEvents() {
    plat::ControlEvents ev = TControl::PeerEvents();
    ev.onClick = [this] { UserAction([&] { Click(); }); };
    return ev;
}

void RegisterButtonClasses() { RegisterComponentClass<TEncartaButton>(); }

}  // namespace kes
