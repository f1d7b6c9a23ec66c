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

// Published component fields, in declared order.
#define TTRANSFORM1_FIELDS(X)                                                             \
    X(TEncartaButton, EncartaButton3) X(TScrollBar, ScrollBar1) X(TRadioButton, RadioButton1) \
    X(TRadioButton, RadioButton2) X(TRadioButton, RadioButton3) X(TRadioButton, RadioButton4) \
    X(TPanel, Panel1) X(TTransparentWnd, TransparentWnd1) X(TPopupMenu, PopupMenu1)         \
    X(TMenuItem, Quit1) X(TMenuItem, Tray1) X(TMenuItem, Trayonformclick1)

// Published event handlers, in declared order.
#define TTRANSFORM1_HANDLERS(X)                                                           \
    X(Notify, FormCreate) X(Notify, FormActivate) X(Notify, FormHide) X(Mouse, FormMouseUp) \
    X(Key, FormKeyUp) X(Notify, ScrollBar1Change) X(Notify, RadioButton1Click)              \
    X(Notify, EncartaButton3Click)

class TTransForm1 : public TPersistentForm {
    KES_CLASS(TTransForm1)
public:
    explicit TTransForm1(TComponent* owner);
    std::string DesignText() const override;

    TTRANSFORM1_FIELDS(KES_FIELD_DECLARATION)

    // Whether the cover panel hides the adjusting controls.
    bool CoverPanelShown = true;

    TTRANSFORM1_HANDLERS(KES_HANDLER_DECLARATION)
};

void RegisterShadeClasses();

}  // namespace kes::app
