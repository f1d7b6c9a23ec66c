// TransparentUnit1.cpp - the Shade window's handlers.
#include "shade/TransparentUnit1.h"

#include "controls/ButtonComps.h"
#include "resources/Designs.h"
#include "shade/TransparentWnd.h"
#include "toolkit/Designer.h"
#include "toolkit/Forms.h"

namespace kes::app {

const TClassInfo& TTransForm1::StaticClassInfo() {
    static const TClassInfo info{"TTransForm1", &TPersistentForm::StaticClassInfo(), {}};
    return info;
}

TTransForm1::TTransForm1(TComponent* owner) : TPersistentForm(owner) {
    PublishField("EncartaButton3", &EncartaButton3);
    PublishField("ScrollBar1", &ScrollBar1);
    PublishField("RadioButton1", &RadioButton1);
    PublishField("RadioButton2", &RadioButton2);
    PublishField("RadioButton3", &RadioButton3);
    PublishField("RadioButton4", &RadioButton4);
    PublishField("Panel1", &Panel1);
    PublishField("TransparentWnd1", &TransparentWnd1);
    PublishField("PopupMenu1", &PopupMenu1);
    PublishField("Quit1", &Quit1);
    PublishField("Tray1", &Tray1);
    PublishField("Trayonformclick1", &Trayonformclick1);
    auto notify = [this](const char* name, void (TTransForm1::*m)(TObject*)) {
        PublishMethod({name, [this, m](TObject* s) { (this->*m)(s); }, {}, {}});
    };
    notify("FormCreate", &TTransForm1::FormCreate);
    notify("FormActivate", &TTransForm1::FormActivate);
    notify("FormHide", &TTransForm1::FormHide);
    notify("ScrollBar1Change", &TTransForm1::ScrollBar1Change);
    notify("RadioButton1Click", &TTransForm1::RadioButton1Click);
    notify("EncartaButton3Click", &TTransForm1::EncartaButton3Click);
    PublishMethod({"FormMouseUp", {},
                   [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
                       FormMouseUp(s, b, sh, x, y);
                   },
                   {}});
    PublishMethod({"FormKeyUp", {}, {}, [this](TObject* s, uint16_t& k, TShiftState sh) {
                       FormKeyUp(s, k, sh);
                   }});
}

std::string TTransForm1::DesignText() const { return std::string(res::TransForm1Design()); }

void TTransForm1::FormCreate(TObject*) {
    Window().SetTitleBar(false);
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
    if (key == 13 || key == 32 || key == 27) Hide();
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
