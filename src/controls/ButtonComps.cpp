// ButtonComps.cpp - the flat hover button.
#include "controls/ButtonComps.h"

#include "toolkit/Designer.h"
#include "toolkit/Forms.h"

namespace kes {

namespace {
// The raised and sunken edge of the hover and pressed looks.
constexpr TColor kLight = 15594744;  // 248, 244, 237
constexpr TColor kDark = 5197647;    // 79, 79, 79
}  // namespace

KES_CLASS_INFO(TEncartaButton, TGraphicControl) {
    t.Str("Caption", &TControl::Caption, &TEncartaButton::SetCaption)
        .Int("Color", &TControl::Color, &TEncartaButton::SetColor, "TColor")
        .Int("ColorBorder", &TEncartaButton::ColorBorder, &TEncartaButton::SetColorBorder, "TColor")
        .Bool("Enabled", &TEncartaButton::Enabled, &TEncartaButton::SetEnabled)
        .Mouse("OnMouseDown", &TEncartaButton::OnMouseDown)
        .Mouse("OnMouseUp", &TEncartaButton::OnMouseUp)
        .Notify("OnMouseEnter", &TEncartaButton::OnMouseEnter)
        .Notify("OnMouseLeave", &TEncartaButton::OnMouseLeave)
        .Notify("OnClick", &TEncartaButton::OnClick)
        .Object("Glyph", "TBitmap", &TEncartaButton::Glyph)
        .Int("ColorOverCaption", &TEncartaButton::ColorOverCaption,
             &TEncartaButton::SetColorOverCaption, "TColor")
        .Int("ColorOver", &TEncartaButton::ColorOver, &TEncartaButton::SetColorOver, "TColor")
        .Int("ColorDown", &TEncartaButton::ColorDown, &TEncartaButton::SetColorDown, "TColor")
        .Bool("ShowCaption", &TEncartaButton::ShowCaption, &TEncartaButton::SetShowCaption)
        .Bool("ShowHint", &TEncartaButton::ShowHint, &TEncartaButton::SetShowHint)
        .Bool("ParentShowHint", &TEncartaButton::ParentShowHint, &TEncartaButton::SetParentShowHint);
}

TEncartaButton::TEncartaButton(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 86, 22);
    TControl::SetShowHint(true);
    SetParentFont(false);
    Font()->SetFontName("Arial");
    Font()->SetColor(clBlack);
}

TEncartaButton::~TEncartaButton() = default;

void TEncartaButton::SetParent(TWinControl* parent) {
    TGraphicControl::SetParent(parent);
    // Every placement shows the name until told otherwise; nothing is drawn yet.
    if (parent) TControl::SetCaption(Name());
}

void TEncartaButton::SetCaption(const std::string& v) {
    TControl::SetCaption(v);
    PaintNow();
}

void TEncartaButton::SetColor(int32_t v) {
    TControl::SetColor(v);
    PaintNow();
}

void TEncartaButton::SetColorBorder(int32_t v) {
    colorBorder_ = v;
    PaintNow();
}

void TEncartaButton::SetShowCaption(bool v) {
    showCaption_ = v;
    PaintNow();
}

void TEncartaButton::SetGlyph(const TBitmap* v) {
    glyph_.Assign(v);
    Invalidate();
}

void TEncartaButton::SetShowHint(bool v) {
    TControl::SetShowHint(v);
    parentShowHint_ = false;
}

void TEncartaButton::Paint() { DrawFace(Look::Normal, true); }

void TEncartaButton::DrawFace(Look look, bool full) {
    DrawOnParent([&] {
        TCanvas& cv = *Canvas();
        const int w = Width(), h = Height();
        const int s = look == Look::Pressed ? 1 : 0;
        if (full) cv.Font()->Assign(*Font());
        const std::string caption = Caption();
        const int tw = cv.TextWidth(caption), th = cv.TextHeight(caption);

        const TColor fill = look == Look::Normal ? Color() : look == Look::Hover ? colorOver_ : colorDown_;
        cv.SetBrushColor(fill);
        cv.FillRect({1, 1, w - 1, h - 1});
        // The pressed look keeps whatever caption colour the drawing before it left.
        if (look == Look::Normal) cv.Font()->SetColor(Font()->Color());
        if (look == Look::Hover) cv.Font()->SetColor(colorOverCaption_);

        // Each half is taken by itself, as the looks have always been placed.
        if (!glyph_.Empty()) {
            const int gw = glyph_.Width(), gh = glyph_.Height();
            const TColor key = glyph_.Canvas()->Pixels(0, 0);
            if (showCaption_) {
                const int left = w / 2 - (gw + tw) / 2 - 1 + s, top = h / 2 - gh / 2 + s;
                // One pixel wider than the glyph, which is stretched across it.
                cv.BrushCopy({left, top, w / 2 - (gw + tw) / 2 + gw + s, top + gh}, glyph_,
                             {0, 0, gw, gh}, key);
                cv.TextOut(w / 2 + (gw - tw) / 2 + 4 + s, h / 2 - th / 2 + s, caption);
            } else {
                const int left = w / 2 - gw / 2 + s, top = h / 2 - gh / 2 + s;
                cv.BrushCopy({left, top, left + gw, top + gh}, glyph_, {0, 0, gw, gh}, key);
            }
        } else if (showCaption_) {
            cv.TextOut(w / 2 - tw / 2 + s, h / 2 - th / 2 + s, caption);
        }

        cv.SetBrushColor(colorBorder_);
        cv.FrameRect({0, 0, w, h});
        if (look == Look::Normal) return;
        const TColor first = look == Look::Hover ? kLight : kDark;
        const TColor second = look == Look::Hover ? kDark : kLight;
        auto line = [&cv](TColor c, plat::Point a, plat::Point b) {
            cv.SetPenColor(c);
            cv.Polyline({a, b});
        };
        if (look == Look::Hover) {
            line(first, {0, h - 2}, {0, 0});
            line(first, {0, 0}, {w - 1, 0});
            line(second, {w - 1, 0}, {w - 1, h});
            line(second, {w, h - 1}, {-1, h - 1});
        } else {
            line(second, {w - 1, 0}, {w - 1, h});
            line(second, {w, h - 1}, {-1, h - 1});
            line(first, {0, h - 2}, {0, 0});
            line(first, {0, 0}, {w - 1, 0});
        }
    });
}

void TEncartaButton::MouseEnter() {
    if (enabled_) DrawFace(Look::Hover, false);
}

void TEncartaButton::MouseLeave() { DrawFace(Look::Normal, false); }

void TEncartaButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != TMouseButton::mbLeft || !enabled_) return;
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
    DrawFace(Look::Pressed, false);
}

void TEncartaButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    if (button != TMouseButton::mbLeft || !enabled_) return;
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
    TApplication* app = Application();
    if (app && app->FindDragTarget(app->Platform().GetCursorPos(), true) == this)
        DrawFace(Look::Hover, false);
}

void TEncartaButton::Click() {
    TGraphicControl::Click();
    PaintNow();
    if (enabled_ && OnClick) OnClick(this);
}

void RegisterButtonClasses() { RegisterComponentClass<TEncartaButton>(); }

}  // namespace kes
