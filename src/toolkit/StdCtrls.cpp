// StdCtrls.cpp - the standard controls.
#include "toolkit/StdCtrls.h"

#include "toolkit/Designer.h"
#include "toolkit/ExtCtrls.h"
#include "toolkit/Forms.h"
#include "toolkit/Menus.h"
#include "toolkit/PictureStore.h"
#include "toolkit/TrayIcon.h"

namespace kes {

// ---- label ----

const TClassInfo& TLabel::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo i{"TLabel", &TControl::StaticClassInfo(), {}};
        PropTable<TLabel>(i)
            .Str("Caption", &TControl::Caption, &TControl::SetCaption)
            .Int("Color", &TControl::Color, &TControl::SetColor, "TColor")
            .Bool("Transparent", &TLabel::Transparent, &TLabel::SetTransparent)
            .Bool("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap);
        return i;
    }();
    return info;
}

TLabel::TLabel(TComponent* owner) : TControl(owner) { SetParentColor(true); }

// ---- edit ----

const TClassInfo& TEdit::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo i{"TEdit", &TWinControl::StaticClassInfo(), {}};
        PropTable<TEdit>(i)
            .Int("Color", &TControl::Color, &TControl::SetColor, "TColor")
            .Bool("AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect)
            .Int("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength)
            .Str("Text", &TEdit::Text, &TEdit::SetText)
            .Notify("OnChange", &TEdit::OnChange)
            .Notify("OnEnter", &TEdit::OnEnter)
            .Notify("OnExit", &TEdit::OnExit);
        return i;
    }();
    return info;
}

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    SetColor(int32_t(0x80000005));  // window background
    SetTabStop(true);
}

TEdit::~TEdit() = default;

void TEdit::SetText(const std::string& v) {
    if (v == text_) return;
    text_ = v;
    if (selStart_ > int(text_.size())) selStart_ = int(text_.size());
    selLength_ = 0;
    if (edit_) edit_->SetText(v);
    Change();
}

void TEdit::UserChangedText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    Change();
}

void TEdit::Change() {
    if (OnChange) OnChange(this);
}

int TEdit::SelStart() const { return edit_ ? edit_->SelStart() : selStart_; }
int TEdit::SelLength() const { return edit_ ? edit_->SelLength() : selLength_; }

void TEdit::SetSelStart(int v) {
    if (v < 0) v = 0;
    if (v > int(text_.size())) v = int(text_.size());
    selStart_ = v;
    selLength_ = 0;
    if (edit_) edit_->SetSel(v, 0);
}

void TEdit::SetSelLength(int v) {
    int start = SelStart();
    if (v < 0) v = 0;
    if (start + v > int(text_.size())) v = int(text_.size()) - start;
    selStart_ = start;
    selLength_ = v;
    if (edit_) edit_->SetSel(start, v);
}

void TEdit::HandleNeeded() {
    if (edit_ || IsDesigning()) return;
    TCustomForm* form = GetParentForm();
    if (!form) return;
    plat::WindowPeer& window = form->Window();
    plat::Rect r = BoundsRect();
    for (TWinControl* p = Parent(); p && p != form; p = p->Parent()) {
        r.left += p->Left();
        r.right += p->Left();
        r.top += p->Top();
        r.bottom += p->Top();
    }
    TApplication* app = Application();
    plat::EditEvents ev;
    ev.on_user_change = [this, app](const std::string& t) {
        app->Guard([&] { UserChangedText(t); });
    };
    ev.on_char = [this, app](uint8_t ch) {
        bool pass = false;
        app->Guard([&] { pass = KeyPress(ch); });
        return pass;
    };
    ev.on_focus_enter = [this, app] { app->Guard([&] { SetFocus(); }); };
    ev.on_focus_exit = [this, app] {
        app->Guard([&] {
            if (TCustomForm* f = GetParentForm(); f && f->ActiveControl() == this)
                f->SetActiveControl(nullptr);
        });
    };
    edit_ = app->Platform().CreateEdit(window, r, std::move(ev));
    edit_->SetText(text_);
    edit_->SetSel(selStart_, selLength_);
    edit_->SetUnfocusedAlignment(UnfocusedAlignment());
    edit_->SetVisible(Visible());
}

void TEdit::SetFocus() {
    TWinControl::SetFocus();
    if (edit_) edit_->Focus();
}

void TEdit::Invalidate() {
    if (edit_) {
        edit_->SetUnfocusedAlignment(UnfocusedAlignment());
        edit_->Invalidate();
    }
}

void TEdit::DoEnter() {
    if (autoSelect_) {
        selStart_ = 0;
        selLength_ = int(text_.size());
        if (edit_) edit_->SetSel(0, selLength_);
    }
    if (OnEnter) OnEnter(this);
}

void TEdit::DoExit() {
    if (OnExit) OnExit(this);
}

void TEdit::BoundsChanged() {
    if (edit_) edit_->SetBounds(BoundsRect());
}

// ---- check box ----

const TClassInfo& TCheckBox::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo i{"TCheckBox", &TWinControl::StaticClassInfo(), {}};
        PropTable<TCheckBox>(i)
            .Str("Caption", &TControl::Caption, &TControl::SetCaption)
            .Int("Color", &TControl::Color, &TControl::SetColor, "TColor")
            .Bool("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked)
            .Notify("OnClick", &TControl::OnClick);
        return i;
    }();
    return info;
}

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
    SetTabStop(true);
    SetParentColor(true);
}

plat::ControlEvents TCheckBox::PeerEvents() {
    plat::ControlEvents ev = TWinControl::PeerEvents();
    ev.on_click = [this] { UserAction([&] { SetChecked(!checked_); }); };
    return ev;
}

void TCheckBox::Toggle() {
    Application()->Guard([&] { SetChecked(!checked_); });
}

void TCheckBox::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    if (Peer()) Peer()->SetChecked(v);
    Click();
}

// ---- radio button ----

const TClassInfo& TRadioButton::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo i{"TRadioButton", &TWinControl::StaticClassInfo(), {}};
        PropTable<TRadioButton>(i)
            .Str("Caption", &TControl::Caption, &TControl::SetCaption)
            .Int("Color", &TControl::Color, &TControl::SetColor, "TColor")
            .Bool("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked)
            .Notify("OnClick", &TControl::OnClick);
        return i;
    }();
    return info;
}

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner) { SetParentColor(true); }

plat::ControlEvents TRadioButton::PeerEvents() {
    plat::ControlEvents ev = TWinControl::PeerEvents();
    ev.on_click = [this] { UserAction([&] { SetChecked(true); }); };
    return ev;
}

void TRadioButton::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    if (Peer()) Peer()->SetChecked(v);
    if (!v) return;
    if (TWinControl* p = Parent()) {
        for (int i = 0; i < p->ControlCount(); ++i)
            if (auto* rb = dynamic_cast<TRadioButton*>(p->Controls(i)); rb && rb != this)
                rb->SetChecked(false);
    }
    Click();
}

// ---- combo box ----

const TClassInfo& TComboBox::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo i{"TComboBox", &TWinControl::StaticClassInfo(), {}};
        PropTable<TComboBox>(i)
            .Int("Color", &TControl::Color, &TControl::SetColor, "TColor")
            .Int("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight)
            .List("Items", &TComboBox::SetItems)
            .Str("Text", &TComboBox::Text, &TComboBox::SetText)
            .Notify("OnChange", &TComboBox::OnChange);
        return i;
    }();
    return info;
}

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

void TComboBox::SetText(const std::string& v) {
    text_ = v;
    if (Peer()) Peer()->SetText(v);
}

void TComboBox::SetItems(const std::vector<std::string>& v) {
    items_ = v;
    if (Peer()) Peer()->SetItems(v);
}

void TComboBox::FillPeerDesc(plat::ControlDesc& d) const {
    d.text = text_;
    d.items = items_;
}

plat::ControlEvents TComboBox::PeerEvents() {
    plat::ControlEvents ev = TWinControl::PeerEvents();
    ev.on_user_text = [this](const std::string& t) { UserEdit(t); };
    ev.on_user_select = [this](int i) { UserSelect(i); };
    return ev;
}

int TComboBox::ItemIndex() const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == text_) return int(i);
    return -1;
}

void TComboBox::UserEdit(const std::string& text) {
    text_ = text;
    Application()->Guard([&] {
        if (OnChange) OnChange(this);
    });
}

void TComboBox::UserSelect(int index) {
    if (index < 0 || index >= int(items_.size())) return;
    text_ = items_[size_t(index)];
    Application()->Guard([&] {
        if (OnChange) OnChange(this);
    });
}

// ---- scroll bar ----

const TClassInfo& TScrollBar::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo i{"TScrollBar", &TWinControl::StaticClassInfo(), {}};
        PropTable<TScrollBar>(i)
            .Int("Kind", &TScrollBar::Kind, &TScrollBar::SetKind)
            .Int("Max", &TScrollBar::Max, &TScrollBar::SetMax)
            .Int("Min", &TScrollBar::Min, &TScrollBar::SetMin)
            .Int("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize)
            .Int("Position", &TScrollBar::Position, &TScrollBar::SetPosition)
            .Notify("OnChange", &TScrollBar::OnChange);
        return i;
    }();
    return info;
}

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

void TScrollBar::FillPeerDesc(plat::ControlDesc& d) const {
    d.min = min_;
    d.max = max_;
    d.position = position_;
}

plat::ControlEvents TScrollBar::PeerEvents() {
    plat::ControlEvents ev = TWinControl::PeerEvents();
    ev.on_user_scroll = [this](int pos) { UserAction([&] { SetPosition(pos); }); };
    return ev;
}

void TScrollBar::SetMin(int32_t v) {
    min_ = v;
    if (Peer()) Peer()->SetScroll(min_, max_, position_);
    if (position_ < min_) SetPosition(min_);
}

void TScrollBar::SetMax(int32_t v) {
    max_ = v;
    if (Peer()) Peer()->SetScroll(min_, max_, position_);
    if (position_ > max_) SetPosition(max_);
}

void TScrollBar::SetPosition(int32_t v) {
    if (v < min_) v = min_;
    if (v > max_) v = max_;
    if (v == position_) return;
    position_ = v;
    if (Peer()) Peer()->SetScroll(min_, max_, position_);
    if (OnChange) OnChange(this);
}

// ---- panel, speed button, image ----

const TClassInfo& TPanel::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo i{"TPanel", &TWinControl::StaticClassInfo(), {}};
        PropTable<TPanel>(i)
            .Str("Caption", &TControl::Caption, &TControl::SetCaption)
            .Int("Color", &TControl::Color, &TControl::SetColor, "TColor")
            .Enum("BevelOuter", "TPanelBevel", {"bvNone", "bvLowered", "bvRaised", "bvSpace"},
                  &TPanel::BevelOuter, &TPanel::SetBevelOuter)
            .Enum("BevelInner", "TPanelBevel", {"bvNone", "bvLowered", "bvRaised", "bvSpace"},
                  &TPanel::BevelInner, &TPanel::SetBevelInner)
            .Mouse("OnMouseUp", &TControl::OnMouseUp);
        return i;
    }();
    return info;
}

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {}

const TClassInfo& TSpeedButton::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo i{"TSpeedButton", &TControl::StaticClassInfo(), {}};
        PropTable<TSpeedButton>(i)
            .Str("Caption", &TControl::Caption, &TControl::SetCaption)
            .Bool("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat)
            .Notify("OnClick", &TControl::OnClick);
        return i;
    }();
    return info;
}

TSpeedButton::TSpeedButton(TComponent* owner) : TControl(owner) {}

plat::ControlEvents TSpeedButton::PeerEvents() {
    plat::ControlEvents ev = TControl::PeerEvents();
    ev.on_click = [this] { UserAction([&] { Click(); }); };
    return ev;
}

const TClassInfo& TImage::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo i{"TImage", &TControl::StaticClassInfo(), {}};
        PropTable<TImage>(i).Str("Picture", &TImage::PictureName, &TImage::SetPictureName);
        return i;
    }();
    return info;
}

TImage::TImage(TComponent* owner) : TControl(owner) {}

const plat::Picture* TImage::Picture() const { return FindPicture(pictureName_); }

void RegisterStandardClasses() {
    RegisterComponentClass<TLabel>();
    RegisterComponentClass<TEdit>();
    RegisterComponentClass<TCheckBox>();
    RegisterComponentClass<TRadioButton>();
    RegisterComponentClass<TComboBox>();
    RegisterComponentClass<TScrollBar>();
    RegisterComponentClass<TPanel>();
    RegisterComponentClass<TSpeedButton>();
    RegisterComponentClass<TImage>();
    RegisterComponentClass<TTimer>();
    RegisterComponentClass<TPopupMenu>();
    RegisterComponentClass<TMenuItem>();
    RegisterComponentClass<TRxTrayIcon>();
}

}  // namespace kes
