// Controls.cpp - visual controls: place, visibility, parent and children.
#include "toolkit/Controls.h"

#include <algorithm>

#include "toolkit/Forms.h"

namespace kes {

const TClassInfo& TControl::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo i{"TControl", &TComponent::StaticClassInfo(), {}};
        PropTable<TControl>(i)
            .Int("Left", &TControl::Left, &TControl::SetLeft)
            .Int("Top", &TControl::Top, &TControl::SetTop)
            .Int("Width", &TControl::Width, &TControl::SetWidth)
            .Int("Height", &TControl::Height, &TControl::SetHeight)
            .Bool("Enabled", &TControl::Enabled, &TControl::SetEnabled)
            .Bool("Visible", &TControl::Visible, &TControl::SetVisible)
            .Str("Hint", &TControl::Hint, &TControl::SetHint)
            .Bool("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
            .Bool("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
            .Bool("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
            .Object("Font", "TFont", static_cast<TFont* (TControl::*)()>(&TControl::Font));
        return i;
    }();
    return info;
}

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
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
    plat::Rect r{left, top, left + width, top + height};
    if (r == bounds_) return;
    bounds_ = r;
    BoundsChanged();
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
    VisibleChanged();
}

void TControl::SetCaption(const std::string& v) {
    if (v == caption_) return;
    caption_ = v;
    CaptionChanged();
}

void TControl::SetColor(int32_t v) {
    if (v == color_) return;
    color_ = v;
    ColorChanged();
}

TCustomForm* TControl::GetParentForm() const {
    const TControl* c = this;
    while (c->parent_) c = c->parent_;
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

const TClassInfo& TWinControl::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo i{"TWinControl", &TControl::StaticClassInfo(), {}};
        PropTable<TWinControl>(i)
            .Int("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
            .Bool("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop);
        return i;
    }();
    return info;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    for (TControl* c : controls_) c->parent_ = nullptr;
    controls_.clear();
}

void TWinControl::SetFocus() {
    if (TCustomForm* f = GetParentForm()) f->SetActiveControl(this);
}

bool TWinControl::Focused() const {
    TCustomForm* f = GetParentForm();
    return f && f->ActiveControl() == this;
}

}  // namespace kes

namespace kes {

const TClassInfo& TFont::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo i{"TFont", &TPersistent::StaticClassInfo(), {}};
        PropTable<TFont>(i)
            .Int("Charset", &TFont::Charset, &TFont::SetCharset, "TFontCharset")
            .Int("Color", &TFont::Color, &TFont::SetColor, "TColor")
            .Int("Height", &TFont::Height, &TFont::SetHeight)
            .Str("Name", &TFont::FontName, &TFont::SetFontName)
            .Set("Style", "TFontStyles", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"},
                 &TFont::Style, &TFont::SetStyle);
        return i;
    }();
    return info;
}

}  // namespace kes
