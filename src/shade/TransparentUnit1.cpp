// TransparentUnit1.cpp - the Shade window's handlers.
#include "shade/TransparentUnit1.h"

#include "controls/ButtonComps.h"
#include "resources/Designs.h"
#include "shade/TransparentWnd.h"
#include "toolkit/Designer.h"
#include "toolkit/Forms.h"

namespace kes::app {

KES_CLASS_INFO(TTransForm1, TPersistentForm) {}

TTransForm1::TTransForm1(TComponent* owner) : TPersistentForm(owner) {
    TTRANSFORM1_FIELDS(KES_PUBLISHED_FIELD)
    TTRANSFORM1_HANDLERS(KES_PUBLISHED_HANDLER)
}

std::string TTransForm1::DesignText() const { return std::string(res::TransForm1Design()); }

void TTransForm1::FormCreate(TObject*) {
    // The window exists from here on, restored or not.
    HandleNeeded();
    SetTitleBar(false);
    SetWindowState(TWindowState::wsMaximized);
    SetFormClientHeight(Application()->Platform().ScreenSize().y);
    Repaint();
}

void TTransForm1::FormActivate(TObject*) {
    Application()->Platform().SetPriority(plat::ProcessPriority::Realtime,
                                          plat::ThreadPriority::TimeCritical);
}

void TTransForm1::FormHide(TObject*) {
    Application()->Platform().SetPriority(plat::ProcessPriority::Normal,
                                          plat::ThreadPriority::Normal);
}

void TTransForm1::FormMouseUp(TObject*, TMouseButton, TShiftState, int, int) { Hide(); }

void TTransForm1::FormKeyUp(TObject*, uint16_t& key, TShiftState) {
    if (key == plat::key::kReturn || key == plat::key::kSpace || key == plat::key::kEscape) Hide();
}

void TTransForm1::ScrollBar1Change(TObject*) {
    TransparentWnd1->SetFormTransparency(uint8_t(ScrollBar1->Position()));
}

void TTransForm1::RadioButton1Click(TObject* sender) {
    if (auto* rb = dynamic_cast<TRadioButton*>(sender)) {
        const std::string c = rb->Caption();
        if (c == "Navy") SetColor(5373952);
        if (c == "Gray") SetColor(4343106);
        if (c == "Black") SetColor(0);
        if (c == "Red") SetColor(13209);
    }
    EncartaButton3->SetColor(Color());
    Panel1->SetColor(Color());
}

void TTransForm1::EncartaButton3Click(TObject*) {
    Panel1->SetVisible(!CoverPanelShown);
    CoverPanelShown = !CoverPanelShown;
}

void RegisterShadeClasses() {
    RegisterComponentClass<TTransparentWnd>();
    RegisterButtonClasses();
}

}  // namespace kes::app
