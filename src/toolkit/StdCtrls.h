// StdCtrls.h - the standard controls: label, edit, check box, radio button, combo box,
// scroll bar, panel, speed button, image.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "toolkit/Controls.h"

namespace kes {

class TLabel : public TControl {
    KES_CLASS(TLabel)
public:
    explicit TLabel(TComponent* owner);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v) { transparent_ = v; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v) { wordWrap_ = v; }

protected:
    std::optional<plat::ControlKind> PeerKind() const override { return plat::ControlKind::Label; }

private:
    bool transparent_ = false;
    bool wordWrap_ = false;
};

// A single-line edit. The text lives here; a native peer mirrors it once the form is shown.
class TEdit : public TWinControl {
    KES_CLASS(TEdit)
public:
    explicit TEdit(TComponent* owner);
    ~TEdit() override;

    std::string Text() const { return text_; }
    void SetText(const std::string& v);  // from code: raises the change event when it differs
    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int v);
    void SetSelLength(int v);
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool v) { autoSelect_ = v; }
    int32_t MaxLength() const { return maxLength_; }
    void SetMaxLength(int32_t v) { maxLength_ = v; }

    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    void HandleNeeded() override;
    void CreatePeer() override;
    bool HandleAllocated() const override { return edit_ != nullptr; }
    plat::EditPeer* EditPeer() const { return edit_.get(); }
    uint64_t FocusHandle() const override { return edit_ ? edit_->Handle() : 0; }
    void SetFocus() override;
    void Invalidate() override;

    // Typing and user edits as a peer reports them (also used by tests without a peer).
    // A typed character: false drops it before it reaches the text.
    virtual bool KeyPress(char32_t ch) {
        (void)ch;
        return true;
    }
    void UserChangedText(const std::string& text);

protected:
    virtual void Change();
    void DoEnter() override;
    void DoExit() override;
    void BoundsChanged() override;
    void VisibleChanged() override;
    // How the peer draws the text while the edit has no focus.
    virtual plat::TextAlign UnfocusedAlignment() const { return plat::TextAlign::Left; }

private:
    std::string text_;
    int selStart_ = 0;
    int selLength_ = 0;
    bool autoSelect_ = true;
    int32_t maxLength_ = 0;
    std::unique_ptr<plat::EditPeer> edit_;
};

// Check box: a change of Checked raises OnClick, from code or from the user.
class TCheckBox : public TWinControl {
    KES_CLASS(TCheckBox)
public:
    explicit TCheckBox(TComponent* owner);
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    // The user clicked it.
    void Toggle();

protected:
    std::optional<plat::ControlKind> PeerKind() const override { return plat::ControlKind::CheckBox; }
    void FillPeerDesc(plat::ControlDesc& d) const override { d.checked = checked_; }
    plat::ControlEvents PeerEvents() override;

private:
    bool checked_ = false;
};

// Radio button: becoming checked unchecks its siblings and raises OnClick.
class TRadioButton : public TWinControl {
    KES_CLASS(TRadioButton)
public:
    explicit TRadioButton(TComponent* owner);
    bool Checked() const { return checked_; }
    void SetChecked(bool v);

protected:
    std::optional<plat::ControlKind> PeerKind() const override { return plat::ControlKind::RadioButton; }
    void FillPeerDesc(plat::ControlDesc& d) const override { d.checked = checked_; }
    plat::ControlEvents PeerEvents() override;

private:
    bool checked_ = false;
};

// Editable combo box: OnChange only for the user's edits and selections.
class TComboBox : public TWinControl {
    KES_CLASS(TComboBox)
public:
    explicit TComboBox(TComponent* owner);
    std::string Text() const { return text_; }
    void SetText(const std::string& v);  // from code: raises nothing
    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(const std::vector<std::string>& v);
    int32_t ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int32_t v) { itemHeight_ = v; }
    int ItemIndex() const;

    // The user typed so that the text is now this, or picked item i (handlers run as
    // the message loop runs them: an error becomes the error box).
    void UserEdit(const std::string& text);
    void UserSelect(int index);

    TNotifyEvent OnChange;

protected:
    std::optional<plat::ControlKind> PeerKind() const override { return plat::ControlKind::ComboBox; }
    void FillPeerDesc(plat::ControlDesc& d) const override;
    plat::ControlEvents PeerEvents() override;

private:
    std::string text_;
    std::vector<std::string> items_;
    int32_t itemHeight_ = 13;
};

class TScrollBar : public TWinControl {
    KES_CLASS(TScrollBar)
public:
    explicit TScrollBar(TComponent* owner);
    int32_t Min() const { return min_; }
    void SetMin(int32_t v);
    int32_t Max() const { return max_; }
    void SetMax(int32_t v);
    int32_t Position() const { return position_; }
    // Brought into Min..Max first; a change raises OnChange.
    void SetPosition(int32_t v);
    int32_t PageSize() const { return pageSize_; }
    void SetPageSize(int32_t v) { pageSize_ = v; }
    int32_t Kind() const { return kind_; }
    void SetKind(int32_t v) { kind_ = v; }

    TNotifyEvent OnChange;

protected:
    std::optional<plat::ControlKind> PeerKind() const override { return plat::ControlKind::ScrollBar; }
    void FillPeerDesc(plat::ControlDesc& d) const override;
    plat::ControlEvents PeerEvents() override;

private:
    int32_t min_ = 0, max_ = 100, position_ = 0, pageSize_ = 0, kind_ = 0;
};

class TPanel : public TWinControl {
    KES_CLASS(TPanel)
public:
    explicit TPanel(TComponent* owner);
    int32_t BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(int32_t v) { bevelOuter_ = v; }
    int32_t BevelInner() const { return bevelInner_; }
    void SetBevelInner(int32_t v) { bevelInner_ = v; }

protected:
    std::optional<plat::ControlKind> PeerKind() const override { return plat::ControlKind::Panel; }
    void FillPeerDesc(plat::ControlDesc& d) const override { d.bevel = plat::Bevel(bevelOuter_ < 3 ? bevelOuter_ : 0); }

private:
    int32_t bevelOuter_ = 2;  // raised
    int32_t bevelInner_ = 0;
};

class TSpeedButton : public TControl {
    KES_CLASS(TSpeedButton)
public:
    explicit TSpeedButton(TComponent* owner);
    bool Flat() const { return flat_; }
    void SetFlat(bool v) { flat_ = v; }

protected:
    std::optional<plat::ControlKind> PeerKind() const override { return plat::ControlKind::Button; }
    void FillPeerDesc(plat::ControlDesc& d) const override { d.flat = flat_; }
    plat::ControlEvents PeerEvents() override;

private:
    bool flat_ = false;
};

// An image holding one named picture (icons of the program are kept in hidden images).
class TImage : public TControl {
    KES_CLASS(TImage)
public:
    explicit TImage(TComponent* owner);
    std::string PictureName() const { return pictureName_; }
    void SetPictureName(const std::string& v) { pictureName_ = v; }
    const plat::Picture* Picture() const;

private:
    std::string pictureName_;
};

void RegisterStandardClasses();

}  // namespace kes
