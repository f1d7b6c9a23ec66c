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

KES_CLASS_INFO(TLabel, TControl) {
    t.Str("Caption", &TControl::Caption, &TControl::SetCaption)
        .Int("Color", &TControl::Color, &TControl::SetColor, "TColor")
        .Bool("Transparent", &TLabel::Transparent, &TLabel::SetTransparent)
        .Bool("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap);
}

TLabel::TLabel(TComponent* owner) : TControl(owner) { SetParentColor(true); }

// ---- edit ----

KES_CLASS_INFO(TEdit, TWinControl) {
    t.Int("Color", &TControl::Color, &TControl::SetColor, "TColor")
        .Bool("AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect)
        .Int("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength)
        .Str("Text", &TEdit::Text, &TEdit::SetText)
        .Notify("OnChange", &TEdit::OnChange)
        .Notify("OnEnter", &TEdit::OnEnter)
        .Notify("OnExit", &TEdit::OnExit);
}

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    SetColor(clWindow);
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
    if (Parent()) Parent()->HandleNeeded();
    CreatePeer();
}

void TEdit::CreatePeer() {
    if (edit_ || IsDesigning()) return;
    uint64_t container = ParentContainer();
    if (!container) return;
    plat::EditDesc d;
    FillChildDesc(d);
    d.text = text_;
    d.unfocusedAlign = UnfocusedAlignment();
    TApplication* app = Application();
    plat::EditEvents ev;
    ev.onUserChange = [this, app](const std::string& t) {
        app->Guard([&] { UserChangedText(t); });
    };
    ev.onChar = [this, app](char32_t ch) {
        bool pass = false;
        app->Guard([&] { pass = KeyPress(ch); });
        return pass;
    };
    ev.onFocusEnter = [this, app] { app->Guard([&] { SetFocus(); }); };
    ev.onFocusExit = [this, app] {
        app->Guard([&] {
            if (TCustomForm* f = GetParentForm(); f && f->ActiveControl() == this)
                f->SetActiveControl(nullptr);
        });
    };
    edit_ = app->Platform().CreateEdit(container, d, std::move(ev));
    edit_->SetSel(selStart_, selLength_);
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

void TEdit::VisibleChanged() {
    if (edit_) edit_->SetVisible(Visible());
}

// ---- check box ----

KES_CLASS_INFO(TCheckBox, TWinControl) {
    t.Str("Caption", &TControl::Caption, &TControl::SetCaption)
        .Int("Color", &TControl::Color, &TControl::SetColor, "TColor")
        .Bool("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked)
        .Notify("OnClick", &TControl::OnClick);
}

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
    SetTabStop(true);
    SetParentColor(true);
}

plat::ControlEvents TCheckBox::PeerEvents() {
    plat::ControlEvents ev = TWinControl::PeerEvents();
    ev.onClick = [this] { UserAction([&] { SetChecked(!checked_); }); };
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

KES_CLASS_INFO(TRadioButton, TWinControl) {
    t.Str("Caption", &TControl::Caption, &TControl::SetCaption)
        .Int("Color", &TControl::Color, &TControl::SetColor, "TColor")
        .Bool("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked)
        .Notify("OnClick", &TControl::OnClick);
}

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner) { SetParentColor(true); }

plat::ControlEvents TRadioButton::PeerEvents() {
    plat::ControlEvents ev = TWinControl::PeerEvents();
    ev.onClick = [this] { UserAction([&] { SetChecked(true); }); };
    return ev;
}

void TRadioButton::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    SetTabStop(v);  // Tab enters a group of radio buttons at its checked one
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

KES_CLASS_INFO(TComboBox, TWinControl) {
    t.Int("Color", &TControl::Color, &TControl::SetColor, "TColor")
        .Int("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight)
        .List("Items", &TComboBox::SetItems)
        .Str("Text", &TComboBox::Text, &TComboBox::SetText)
        .Notify("OnChange", &TComboBox::OnChange);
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
    ev.onUserText = [this](const std::string& t) { UserEdit(t); };
    ev.onUserSelect = [this](int i) { UserSelect(i); };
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

KES_CLASS_INFO(TScrollBar, TWinControl) {
    t.Int("Kind", &TScrollBar::Kind, &TScrollBar::SetKind)
        .Int("Max", &TScrollBar::Max, &TScrollBar::SetMax)
        .Int("Min", &TScrollBar::Min, &TScrollBar::SetMin)
        .Int("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize)
        .Int("Position", &TScrollBar::Position, &TScrollBar::SetPosition)
        .Notify("OnChange", &TScrollBar::OnChange);
}

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

void TScrollBar::FillPeerDesc(plat::ControlDesc& d) const {
    d.min = min_;
    d.max = max_;
    d.position = position_;
}

plat::ControlEvents TScrollBar::PeerEvents() {
    plat::ControlEvents ev = TWinControl::PeerEvents();
    ev.onUserScroll = [this](int pos) { UserAction([&] { SetPosition(pos); }); };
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

KES_CLASS_INFO(TPanel, TWinControl) {
    t.Str("Caption", &TControl::Caption, &TControl::SetCaption)
        .Int("Color", &TControl::Color, &TControl::SetColor, "TColor")
        .Enum("BevelOuter", "TPanelBevel", {"bvNone", "bvLowered", "bvRaised", "bvSpace"},
              &TPanel::BevelOuter, &TPanel::SetBevelOuter)
        .Enum("BevelInner", "TPanelBevel", {"bvNone", "bvLowered", "bvRaised", "bvSpace"},
              &TPanel::BevelInner, &TPanel::SetBevelInner)
        .Mouse("OnMouseUp", &TControl::OnMouseUp);
}

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {}

KES_CLASS_INFO(TSpeedButton, TControl) {
    t.Str("Caption", &TControl::Caption, &TControl::SetCaption)
        .Bool("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat)
        .Notify("OnClick", &TControl::OnClick);
}

// Drawn over its parent: the face shows the parent's colour until the mouse is over it.
TSpeedButton::TSpeedButton(TComponent* owner) : TControl(owner) { SetParentColor(true); }

plat::ControlEvents TSpeedButton::PeerEvents() {
    plat::ControlEvents ev = TControl::PeerEvents();
    ev.onClick = [this] { UserAction([&] { Click(); }); };
    return ev;
}

KES_CLASS_INFO(TImage, TControl) {
    t.Str("Picture", &TImage::PictureName, &TImage::SetPictureName);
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
