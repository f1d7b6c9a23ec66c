// GraphicControl.cpp - windowless controls and the routing of mouse input to them.
#include "toolkit/GraphicControl.h"

#include "toolkit/Forms.h"

namespace kes {

// Draws windowless controls on their parent's surface and brings mouse input to them. A control's
// canvas is bound to a drawing peer just for the length of one DrawOnParent call. Presses,
// releases and moves enter through the form, which picks the control holding the capture or the
// one under the point, converts to that control's coordinates and calls it. Enter and leave come
// instead from TApplication::Idle, which compares the control under the cursor with mouseControl_.
// ControlGone clears both application pointers, mouseControl_ and captureControl_, when they name
// a control that is going away.
KES_CLASS_INFO(TGraphicControl, TControl) {}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

TGraphicControl::~TGraphicControl() { canvas_.Bind(nullptr); }

// Also returns false without running fn at design time, without an application, or when the
// platform gives no peer.
bool TGraphicControl::DrawOnParent(const std::function<void()>& fn) {
    TWinControl* parent = Parent();
    TApplication* app = Application();
    if (!parent || !app || IsDesigning()) return false;
    uint64_t surface = parent->ContainerHandle();
    if (!surface) return false;
    std::unique_ptr<plat::CanvasPeer> peer = app->Platform().CreateCanvas(surface, BoundsRect());
    if (!peer) return false;
    canvas_.Bind(peer.get());
    // Declared after peer, so it is destroyed first: the canvas lets go before the peer dies, even
    // if fn throws.
    struct Unbind {
        TCanvas& c;
        ~Unbind() { c.Bind(nullptr); }
    } unbind{canvas_};
    fn();
    return true;
}

void TGraphicControl::PaintNow() {
    if (Visible()) DrawOnParent([this] { Paint(); });
}

void TGraphicControl::Invalidate() {
    if (TCustomForm* f = GetParentForm()) f->Repaint();
}

void TGraphicControl::ParentLookChanged() { Invalidate(); }

// ---- mouse routing ----

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::PressedByUser(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft) {
        if (TApplication* app = Application()) app->SetCaptureControl(this);
        // The second press of a double click leaves clicked_ unset, so its release raises no
        // further Click.
        if (!(shift & ssDouble)) clicked_ = true;
    }
    MouseDown(button, shift, x, y);
}

void TControl::ReleasedByUser(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft) {
        TApplication* app = Application();
        // The capture is given back before Click and MouseUp, so their handlers run with it free.
        if (app && app->CaptureControl() == this) app->SetCaptureControl(nullptr);
        if (clicked_) {
            clicked_ = false;
            // Captured releases can land outside the control; those give no Click. With a width of
            // 75, x from 0 to 74 counts.
            if (x >= 0 && y >= 0 && x < Width() && y < Height()) Click();
        }
    }
    MouseUp(button, shift, x, y);
}

// Finds windowless children only. Right and bottom edges are exclusive, so controls side by side
// never both claim a point.
TControl* TWinControl::ControlAtPos(plat::Point p, bool allowDisabled) const {
    for (size_t i = controls_.size(); i-- > 0;) {  // the last placed lies on top
        TControl* c = controls_[i];
        if (dynamic_cast<TWinControl*>(c) || !c->Visible()) continue;
        if (!allowDisabled && !c->Enabled()) continue;
        plat::Rect r = c->BoundsRect();
        if (p.x >= r.left && p.y >= r.top && p.x < r.right && p.y < r.bottom) return c;
    }
    return nullptr;
}

namespace {
TWinControl* FindByHandle(TWinControl* w, uint64_t handle) {
    if (w->ContainerHandle() == handle) return w;
    for (int i = 0; i < w->ControlCount(); ++i)
        if (auto* child = dynamic_cast<TWinControl*>(w->Controls(i)))
            if (TWinControl* found = FindByHandle(child, handle)) return found;
    return nullptr;
}
}  // namespace

TControl* TApplication::FindDragTarget(plat::Point screen, bool allowDisabled) {
    uint64_t handle = platform_.WindowFromPoint(screen);
    if (!handle) return nullptr;
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* form = dynamic_cast<TCustomForm*>(Components(i));
        if (!form) continue;
        TWinControl* w = FindByHandle(form, handle);
        if (!w) continue;
        // With a client origin of (100, 50), screen point (130, 70) becomes (30, 20) in the
        // window.
        plat::Point o = w->ClientOrigin();
        TControl* c = w->ControlAtPos({screen.x - o.x, screen.y - o.y}, allowDisabled);
        return c ? c : w;
    }
    return nullptr;
}

// The old form's capture is released before the new one is taken; in the reverse order, moving it
// between two controls of one form would end with it off.
void TApplication::SetCaptureControl(TControl* c) {
    if (c == captureControl_) return;
    TControl* old = captureControl_;
    captureControl_ = c;
    if (old)
        if (TCustomForm* f = old->GetParentForm(); f && f->HandleAllocated())
            f->Window().SetMouseCapture(false);
    if (c)
        if (TCustomForm* f = c->GetParentForm(); f && f->HandleAllocated())
            f->Window().SetMouseCapture(true);
}

bool TApplication::WatchesMouse() const {
    // A remembered control keeps the watch going after the last form hides, so Idle can still send
    // its MouseLeave.
    if (mouseControl_ || captureControl_) return true;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* form = dynamic_cast<TCustomForm*>(Components(i)); form && form->Visible()) return true;
    return false;
}

void TApplication::Idle() {
    // With every form hidden the mouse is over none of ours: an idle tick then costs the
    // system nothing (no cursor or window query each time the queue runs dry).
    if (!WatchesMouse()) return;
    TControl* target = FindDragTarget(platform_.GetCursorPos(), true);
    if (target == mouseControl_) return;
    // While a control holds the capture, only it hears of the mouse coming and going.
    auto told = [this](TControl* c) { return c && (!captureControl_ || c == captureControl_); };
    TControl* old = mouseControl_;
    mouseControl_ = target;
    if (told(old)) Guard([&] { old->MouseLeave(); });
    // The MouseLeave handler may have destroyed the target or changed mouseControl_, hence the
    // second look before using the pointer.
    if (told(target) && mouseControl_ == target) Guard([&] { target->MouseEnter(); });
}

// Must run while c is still usable, since dropping the capture asks it for its parent form.
void TApplication::ControlGone(TControl* c) {
    if (mouseControl_ == c) mouseControl_ = nullptr;
    if (captureControl_ == c) SetCaptureControl(nullptr);
}

// ---- the form's share: its window's mouse input and repaints ----

void TCustomForm::WindowMouseDown(int button, plat::Point p, plat::Modifiers held, bool doubleClick) {
    TShiftState shift = ShiftFromHeld(held) | (doubleClick ? ssDouble : 0);
    if (TControl* c = ControlAtPos(p, false))
        c->PressedByUser(TMouseButton(button), shift, p.x - c->Left(), p.y - c->Top());
    else
        MouseDown(TMouseButton(button), shift, p.x, p.y);
}

void TCustomForm::WindowMouseUp(int button, plat::Point p) {
    TControl* capture = Application()->CaptureControl();
    // A capture held in another form is ignored here. For a captured control at Left 40, a release
    // at 30 arrives as x = -10.
    TControl* c = capture && capture->GetParentForm() == this ? capture : ControlAtPos(p, false);
    if (c)
        c->ReleasedByUser(TMouseButton(button), 0, p.x - c->Left(), p.y - c->Top());
    else
        MouseUp(TMouseButton(button), 0, p.x, p.y);
}

void TCustomForm::WindowMouseMove(plat::Point p, plat::Modifiers held) {
    TControl* capture = Application()->CaptureControl();
    TControl* c = capture && capture->GetParentForm() == this ? capture : ControlAtPos(p, false);
    if (c)
        c->MouseMove(ShiftFromHeld(held), p.x - c->Left(), p.y - c->Top());
    else
        MouseMove(ShiftFromHeld(held), p.x, p.y);
}

// Paints in ascending index order, so later controls cover earlier ones, matching the backward
// search in ControlAtPos.
void TCustomForm::PaintControls(const plat::Rect& dirty) {
    for (int i = 0; i < ControlCount(); ++i) {
        auto* g = dynamic_cast<TGraphicControl*>(Controls(i));
        if (!g) continue;
        plat::Rect r = g->BoundsRect();
        // Drawn only where the window lost its picture: a look shown elsewhere stays.
        if (r.left < dirty.right && dirty.left < r.right && r.top < dirty.bottom && dirty.top < r.bottom)
            g->PaintNow();
    }
}

}  // namespace kes
