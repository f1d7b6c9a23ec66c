// TransparentUnit1.h - the Shade window: a borderless, full-screen, always-on-top window
// in one colour, optionally see-through, hidden again by a click or Enter/Space/Escape.
#pragma once

#include "persist/PersistentForm.h"
#include "toolkit/Menus.h"
#include "toolkit/StdCtrls.h"

namespace kes {
class TEncartaButton;
class TTransparentWnd;
}  // namespace kes

namespace kes::app {

class TTransForm1 : public TPersistentForm {
    KES_CLASS(TTransForm1)
public:
    explicit TTransForm1(TComponent* owner);
    std::string DesignText() const override;

    TEncartaButton* EncartaButton3 = nullptr;
    TScrollBar* ScrollBar1 = nullptr;
    TRadioButton* RadioButton1 = nullptr;
    TRadioButton* RadioButton2 = nullptr;
    TRadioButton* RadioButton3 = nullptr;
    TRadioButton* RadioButton4 = nullptr;
    TPanel* Panel1 = nullptr;
    TTransparentWnd* TransparentWnd1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Quit1 = nullptr;
    TMenuItem* Tray1 = nullptr;
    TMenuItem* Trayonformclick1 = nullptr;

    // Whether the cover panel hides the adjusting controls.
    bool CoverPanelShown = true;

    void FormCreate(TObject* sender);
    void FormActivate(TObject* sender);
    void FormHide(TObject* sender);
    void FormMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void FormKeyUp(TObject* sender, uint16_t& key, TShiftState shift);
    void ScrollBar1Change(TObject* sender);
    void RadioButton1Click(TObject* sender);
    void EncartaButton3Click(TObject* sender);
};

void RegisterShadeClasses();

}  // namespace kes::app
