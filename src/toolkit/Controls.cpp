// Controls.cpp - visual controls: place, visibility, parent and children.
#include "toolkit/Controls.h"

#include <algorithm>
#include <cstdint>

#include "toolkit/Forms.h"
#include "toolkit/SysUtils.h"

namespace kes {

KES_CLASS_INFO(TSizeConstraints, TPersistent) {
    t.Int("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight)
        .Int("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth)
        .Int("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight)
        .Int("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth);
}

void TSizeConstraints::Set(int32_t& field, int32_t v) {
    if (v < 0) v = 0;
    if (v == field) return;
    field = v;
    if (OnChange) OnChange();
}

void TSizeConstraints::Scale(int32_t m, int32_t d) {
    minWidth_ = MulDiv(minWidth_, m, d), maxWidth_ = MulDiv(maxWidth_, m, d);
    minHeight_ = MulDiv(minHeight_, m, d), maxHeight_ = MulDiv(maxHeight_, m, d);
    if (OnChange) OnChange();
}

int32_t TSizeConstraints::Width(int32_t w) const {
    if (maxWidth_ > 0 && w > maxWidth_) w = maxWidth_;
    if (minWidth_ > 0 && w < minWidth_) w = minWidth_;
    return w;
}

int32_t TSizeConstraints::Height(int32_t h) const {
    if (maxHeight_ > 0 && h > maxHeight_) h = maxHeight_;
    if (minHeight_ > 0 && h < minHeight_) h = minHeight_;
    return h;
}

KES_CLASS_INFO(TControl, TComponent) {
    t.Int("Left", &TControl::Left, &TControl::SetLeft)
        .Int("Top", &TControl::Top, &TControl::SetTop)
        .Int("Width", &TControl::Width, &TControl::SetWidth)
        .Int("Height", &TControl::Height, &TControl::SetHeight)
        .Bool("Enabled", &TControl::Enabled, &TControl::SetEnabled)
        .Bool("Visible", &TControl::Visible, &TControl::SetVisible)
        .Str("Hint", &TControl::Hint, &TControl::SetHint)
        .Bool("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
        .Bool("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
        .Bool("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
        .Object("Font", "TFont", static_cast<TFont* (TControl::*)()>(&TControl::Font))
        .Object("Constraints", "TSizeConstraints", &TControl::Constraints);
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
    font_.OnChange = [this] { ParentLookChanged(); };
    constraints_.OnChange = [this] { SetBounds(Left(), Top(), Width(), Height()); };
}

TControl::~TControl() {
    toolTip_.reset();
    if (TApplication* app = Application()) app->ControlGone(this);
    peer_.reset();
    if (parent_) {
        auto& v = parent_->controls_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        parent_ = nullptr;
    }
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent_) {
        auto& v = parent_->controls_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    parent_ = parent;
    if (parent_) parent_->controls_.push_back(this);
}

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
    // Bounds can come from a hand-edited settings file: keep every edge and size within the
    // 16-bit range the system's window manager clamps to, which also keeps the arithmetic on
    // them (right = left + width, width = right - left) and any drawing surface in reach.
    static constexpr int32_t kLimit = 32767;
    auto fit = [](int32_t v) { return std::clamp(v, -kLimit, kLimit); };
    left = fit(left), top = fit(top), width = fit(width), height = fit(height);
    width = constraints_.Width(width);
    height = constraints_.Height(height);
    plat::Rect r{left, top, left + width, top + height};
    if (r == bounds_) return;
    bounds_ = r;
    if (peer_) peer_->SetBounds(bounds_);
    BoundsChanged();
}

void TControl::ChangeScale(int32_t m, int32_t d) {
    auto s = [&](int32_t v) { return MulDiv(v, m, d); };
    const int32_t left = s(Left()), top = s(Top());
    const int32_t right = s(Left() + Width()), bottom = s(Top() + Height());
    auto apply = constraints_.OnChange;  // one placement below, not one per limit
    constraints_.OnChange = nullptr;
    constraints_.Scale(m, d);
    constraints_.OnChange = apply;
    if (!parentFont_) font_.SetHeight(s(font_.Height()));
    SetBounds(left, top, right - left, bottom - top);
}

int32_t TControl::ScaleValue(int32_t v) const {
    const TCustomForm* form = GetParentForm();
    return form ? MulDiv(v, form->PixelsPerInch(), TCustomForm::kDesignPixelsPerInch) : v;
}

plat::Point TControl::ClientOrigin() const {
    plat::Point p{Left(), Top()};
    if (parent_) {
        plat::Point o = parent_->ClientOrigin();
        p.x += o.x;
        p.y += o.y;
    }
    return p;
}

void TControl::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    if (peer_) peer_->SetVisible(v);
    VisibleChanged();
    ReachChanged();
}

void TControl::SetCaption(const std::string& v) {
    if (v == caption_) return;
    caption_ = v;
    if (peer_ && PeerKind() != plat::ControlKind::ComboBox) peer_->SetText(v);
    CaptionChanged();
}

void TControl::SetColor(int32_t v) {
    if (v == color_) return;
    color_ = v;
    parentColor_ = false;
    if (peer_) peer_->SetColor(plat::Color(EffectiveColor()));
    ColorChanged();
    if (auto* wc = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < wc->ControlCount(); ++i) wc->Controls(i)->ParentLookChanged();
}

void TControl::SetEnabled(bool v) {
    enabled_ = v;
    if (peer_) peer_->SetEnabled(v);
    ReachChanged();
}

void TControl::ReachChanged() {
    TCustomForm* form = GetParentForm();
    if (form && form != this) form->KeepFocusInReach();
}

void TControl::SetParentColor(bool v) {
    parentColor_ = v;
    ParentLookChanged();
}

void TControl::SetParentFont(bool v) {
    parentFont_ = v;
    ParentLookChanged();
}

int32_t TControl::EffectiveColor() const {
    return parentColor_ && parent_ ? parent_->EffectiveColor() : color_;
}

const TFont& TControl::EffectiveFont() const {
    return parentFont_ && parent_ ? parent_->EffectiveFont() : font_;
}

void TControl::ParentLookChanged() {
    if (peer_) {
        peer_->SetColor(plat::Color(EffectiveColor()));
        peer_->SetFont(PeerFont());
    }
    if (auto* wc = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < wc->ControlCount(); ++i) wc->Controls(i)->ParentLookChanged();
}

plat::FontDesc TControl::PeerFont() const {
    const TFont& f = EffectiveFont();
    plat::FontDesc d;
    d.name = f.FontName();
    d.height = f.Height();
    d.color = plat::Color(f.Color());
    d.bold = (f.Style() & 1) != 0;
    d.italic = (f.Style() & 2) != 0;
    d.underline = (f.Style() & 4) != 0;
    return d;
}

void TControl::UserAction(const std::function<void()>& fn) { Application()->Guard(fn); }

plat::ControlEvents TControl::PeerEvents() {
    plat::ControlEvents ev;
    ev.onMouseUp = [this](int button, plat::Point p) {
        UserAction([&] {
            if (OnMouseUp) OnMouseUp(this, TMouseButton(button), 0, p.x, p.y);
        });
    };
    return ev;
}

void TControl::FillChildDesc(plat::ChildDesc& d) const {
    d.bounds = bounds_;
    d.font = PeerFont();
    d.color = plat::Color(EffectiveColor());
    d.visible = visible_;
    d.enabled = enabled_;
}

uint64_t TControl::ParentContainer() const { return parent_ ? parent_->ContainerHandle() : 0; }

void TControl::CreatePeer() {
    if (peer_ || IsDesigning()) return;
    std::optional<plat::ControlKind> kind = PeerKind();
    uint64_t container = ParentContainer();
    if (!kind || !container) return;
    plat::ControlDesc d;
    FillChildDesc(d);
    d.kind = *kind;
    d.text = Caption();
    FillPeerDesc(d);
    peer_ = Application()->Platform().CreateControl(container, d, PeerEvents());
    UpdateToolTip();
}

void TControl::SetHint(const std::string& v) {
    if (v == hint_) return;
    hint_ = v;
    UpdateToolTip();
}

void TControl::SetShowHint(bool v) {
    if (v == showHint_) return;
    showHint_ = v;
    UpdateToolTip();
}

void TControl::UpdateToolTip() {
    if (!peer_ || !showHint_ || hint_.empty()) {
        toolTip_.reset();
        return;
    }
    if (toolTip_)
        toolTip_->SetText(hint_);
    else
        toolTip_ = Application()->Platform().CreateToolTip(peer_->Handle(), hint_);
}

TCustomForm* TControl::GetParentForm() const {
    const TControl* c = this;
    while (c->parent_) c = c->parent_;
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

KES_CLASS_INFO(TWinControl, TControl) {
    t.Int("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
        .Bool("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop);
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // A control that goes cannot keep the focus: the form would later call it as the one leaving.
    if (TCustomForm* f = GetParentForm(); f && f->ActiveControl() == this) f->ForgetActiveControl();
    for (TControl* c : controls_) c->parent_ = nullptr;
    controls_.clear();
}

void TWinControl::SetFocus() {
    if (TCustomForm* f = GetParentForm()) f->SetActiveControl(this);
    if (peer_) peer_->Focus();
}

void TWinControl::ChangeScale(int32_t m, int32_t d) {
    TControl::ChangeScale(m, d);
    for (TControl* c : controls_) c->ChangeScale(m, d);
}

namespace {
// Wholly under a visible sibling with a window of its own placed after it (which lies above
// it): a control there is out of the user's sight, and keys reaching it would act unseen.
bool Covered(const TControl& c) {
    const TWinControl* parent = c.Parent();
    if (!parent) return false;
    const plat::Rect r = c.BoundsRect();
    bool above = false;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        const TControl* s = parent->Controls(i);
        if (s == &c) above = true;
        else if (above && s->Visible() && dynamic_cast<const TWinControl*>(s)) {
            const plat::Rect b = s->BoundsRect();
            if (b.left <= r.left && b.top <= r.top && b.right >= r.right && b.bottom >= r.bottom) return true;
        }
    }
    return false;
}
}  // namespace

bool TWinControl::CanFocus() const {
    const TControl* form = GetParentForm();
    for (const TControl* c = this; c && c != form; c = c->Parent())
        if (!c->Visible() || !c->Enabled() || Covered(*c)) return false;
    return true;
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    std::vector<TWinControl*> children;
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c)) children.push_back(w);
    // Controls without a tab order of their own keep their creation order, after the others.
    std::stable_sort(children.begin(), children.end(), [](TWinControl* a, TWinControl* b) {
        auto key = [](TWinControl* w) { return w->TabOrder() < 0 ? INT32_MAX : w->TabOrder(); };
        return key(a) < key(b);
    });
    for (TWinControl* w : children) {
        list.push_back(w);
        w->GetTabOrderList(list);
    }
}

bool TWinControl::Focused() const {
    TCustomForm* f = GetParentForm();
    return f && f->ActiveControl() == this;
}

}  // namespace kes

namespace kes {

KES_CLASS_INFO(TFont, TPersistent) {
    t.Int("Charset", &TFont::Charset, &TFont::SetCharset, "TFontCharset")
        .Int("Color", &TFont::Color, &TFont::SetColor, "TColor")
        .Int("Height", &TFont::Height, &TFont::SetHeight)
        .Str("Name", &TFont::FontName, &TFont::SetFontName)
        .Set("Style", "TFontStyles", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"},
             &TFont::Style, &TFont::SetStyle);
}

}  // namespace kes
