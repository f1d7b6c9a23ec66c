// Controls.h - visual controls: place, visibility, parent and children, peers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "toolkit/Classes.h"
#include "toolkit/Font.h"
#include "toolkit/Graphics.h"

namespace kes {

class TWinControl;
class TCustomForm;

// Limits of a control's size; 0 is no limit.
class TSizeConstraints : public TPersistent {
    KES_CLASS(TSizeConstraints)
public:
    int32_t MinWidth() const { return minWidth_; }
    void SetMinWidth(int32_t v) { Set(minWidth_, v); }
    int32_t MaxWidth() const { return maxWidth_; }
    void SetMaxWidth(int32_t v) { Set(maxWidth_, v); }
    int32_t MinHeight() const { return minHeight_; }
    void SetMinHeight(int32_t v) { Set(minHeight_, v); }
    int32_t MaxHeight() const { return maxHeight_; }
    void SetMaxHeight(int32_t v) { Set(maxHeight_, v); }
    // A size brought within the limits.
    int32_t Width(int32_t w) const;
    int32_t Height(int32_t h) const;
    // Every limit times m / d, for a new monitor scaling; raises one change.
    void Scale(int32_t m, int32_t d);

    std::function<void()> OnChange;

private:
    void Set(int32_t& field, int32_t v);
    int32_t minWidth_ = 0, maxWidth_ = 0, minHeight_ = 0, maxHeight_ = 0;
};

class TControl : public TComponent {
    KES_CLASS(TControl)
    friend class TWinControl;

public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    int32_t Left() const { return bounds_.left; }
    int32_t Top() const { return bounds_.top; }
    int32_t Width() const { return bounds_.Width(); }
    int32_t Height() const { return bounds_.Height(); }
    void SetLeft(int32_t v) { SetBounds(v, Top(), Width(), Height()); }
    void SetTop(int32_t v) { SetBounds(Left(), v, Width(), Height()); }
    void SetWidth(int32_t v) { SetBounds(Left(), Top(), v, Height()); }
    void SetHeight(int32_t v) { SetBounds(Left(), Top(), Width(), v); }
    virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
    plat::Rect BoundsRect() const { return bounds_; }

    virtual int32_t ClientWidth() const { return Width(); }
    virtual int32_t ClientHeight() const { return Height(); }
    void SetClientWidth(int32_t v) { SetWidth(Width() - ClientWidth() + v); }
    void SetClientHeight(int32_t v) { SetHeight(Height() - ClientHeight() + v); }
    // Screen coordinates of the client area's top-left corner.
    virtual plat::Point ClientOrigin() const;

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool v);

    virtual std::string Caption() const { return caption_; }
    virtual void SetCaption(const std::string& v);
    int32_t Color() const { return color_; }
    virtual void SetColor(int32_t v);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool v);
    // The colour shown: the parent's while ParentColor is on.
    int32_t EffectiveColor() const;
    TSizeConstraints* Constraints() { return &constraints_; }
    TFont* Font() { return &font_; }
    const TFont* Font() const { return &font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool v);
    // The font used: the parent's while ParentFont is on.
    const TFont& EffectiveFont() const;
    // With ShowHint on, the hint pops up while the mouse rests on the control.
    std::string Hint() const { return hint_; }
    void SetHint(const std::string& v);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool v);

    // The form this control sits on, or null.
    TCustomForm* GetParentForm() const;

    // Redraws the control where it has a surface.
    virtual void Invalidate() {}

    // Makes the native control, where the class has one and its parent has a surface.
    virtual void CreatePeer();
    plat::ControlPeer* Peer() const { return peer_.get(); }
    // The system handle children of this control are placed in (0: none yet).
    virtual uint64_t ContainerHandle() const { return peer_ ? peer_->Handle() : 0; }
    // The parent's colour or font changed; controls that follow it update their peer.
    virtual void ParentLookChanged();

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    // A change of text or state; raises OnClick where the class does.
    virtual void Click();

    // Place, size, limits and own font times m / d: the designs are in 96-DPI pixels and a
    // form grows with its monitor's scaling. Edges scale, so controls that touched still do.
    virtual void ChangeScale(int32_t m, int32_t d);
    // A length of the designs (96 DPI) in this control's pixels now.
    int32_t ScaleValue(int32_t v) const;

    // Mouse input the toolkit routes to a control without a window of its own; x and y are
    // in the control's coordinates. The defaults raise the events of the same names.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    // The cursor came over the control or left it (decided when the queue goes idle).
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    // A press as the form receives it: a left press takes the capture and marks the control
    // as clicked (not the second press of a double click).
    void PressedByUser(TMouseButton button, TShiftState shift, int x, int y);
    // A release: ends the capture; a marked control gets Click when the release lies inside
    // it, then MouseUp.
    void ReleasedByUser(TMouseButton button, TShiftState shift, int x, int y);

protected:
    virtual void BoundsChanged() {}
    virtual void CaptionChanged() {}
    virtual void VisibleChanged() {}
    virtual void ColorChanged() {}

    // The native kind of this class, or none (drawn by others, or never shown).
    virtual std::optional<plat::ControlKind> PeerKind() const { return std::nullopt; }
    // The class's own parts of the native control and what its user does to it.
    virtual void FillPeerDesc(plat::ControlDesc& d) const { (void)d; }
    virtual plat::ControlEvents PeerEvents();
    plat::FontDesc PeerFont() const;
    // Place, look and state every kind of child peer is made with.
    void FillChildDesc(plat::ChildDesc& d) const;
    // The handle of the parent's surface, made if the parent can make it (0: none yet).
    uint64_t ParentContainer() const;
    // Makes, changes or drops the peer's tooltip as Hint and ShowHint say.
    void UpdateToolTip();
    // Runs a peer's report of the user's action as the loop runs handlers.
    void UserAction(const std::function<void()>& fn);

    plat::Rect bounds_{};
    TFont font_;
    TSizeConstraints constraints_;
    std::unique_ptr<plat::ControlPeer> peer_;
    std::unique_ptr<plat::ToolTipPeer> toolTip_;

private:
    // Shown, hidden, enabled or disabled: the form sees that its focus stays in reach.
    void ReachChanged();

    TWinControl* parent_ = nullptr;
    bool visible_ = true;
    bool enabled_ = true;
    std::string caption_;
    int32_t color_ = clBtnFace;
    bool parentColor_ = false;
    bool parentFont_ = true;
    std::string hint_;
    bool showHint_ = false;
    bool clicked_ = false;  // a left press made on this control awaits its release
};

class TWinControl : public TControl {
    KES_CLASS(TWinControl)
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    int ControlCount() const { return int(controls_.size()); }
    TControl* Controls(int i) const { return controls_[size_t(i)]; }
    int32_t TabOrder() const { return tabOrder_; }
    void SetTabOrder(int32_t v) { tabOrder_ = v; }
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v) { tabStop_ = v; }

    // Creates the system peer if the control needs one and its form has a window.
    virtual void HandleNeeded() {}
    virtual bool HandleAllocated() const { return false; }
    // Gives this control the keyboard focus and makes it its form's active control.
    virtual void SetFocus();
    bool Focused() const;
    // Visible, enabled and not covered by a sibling above it, and so is every parent up to
    // the form.
    bool CanFocus() const;
    // The system's handle of what gets the keyboard focus for this control (0: none yet).
    virtual uint64_t FocusHandle() const { return peer_ ? peer_->Handle() : 0; }
    void ChangeScale(int32_t m, int32_t d) override;
    // The controls Tab walks through below this one: each child in TabOrder, followed at
    // once by its own children.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;
    // The topmost visible child without a window of its own at a client point, or null.
    TControl* ControlAtPos(plat::Point p, bool allowDisabled) const;
    // The focus arrived or left (the form moves it).
    virtual void DoEnter() {}
    virtual void DoExit() {}

private:
    friend class TControl;
    std::vector<TControl*> controls_;
    int32_t tabOrder_ = -1;
    bool tabStop_ = false;
};

}  // namespace kes
