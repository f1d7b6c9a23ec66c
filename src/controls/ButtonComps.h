// ButtonComps.h - the flat hover button: a windowless button with normal, hover and
// pressed looks, each drawn at once on its parent's surface.
#pragma once

#include <string>

#include "toolkit/Canvas.h"
#include "toolkit/GraphicControl.h"

namespace kes {

class TEncartaButton : public TGraphicControl {
    KES_CLASS(TEncartaButton)
public:
    explicit TEncartaButton(TComponent* owner);
    ~TEncartaButton() override;

    // The writes that draw draw even when the value is unchanged.
    void SetCaption(const std::string& v) override;
    void SetColor(int32_t v) override;
    int32_t ColorBorder() const { return colorBorder_; }
    void SetColorBorder(int32_t v);
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool v);
    int32_t ColorOverCaption() const { return colorOverCaption_; }
    void SetColorOverCaption(int32_t v) { colorOverCaption_ = v; }
    int32_t ColorOver() const { return colorOver_; }
    void SetColorOver(int32_t v) { colorOver_ = v; }
    int32_t ColorDown() const { return colorDown_; }
    void SetColorDown(int32_t v) { colorDown_ = v; }

    // The button's own flag: the control stays enabled for the toolkit, so the mouse still
    // reaches it; with this off it only ever shows its normal look and raises nothing.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) override { enabled_ = v; }

    // Owned for the button's life; writing copies the image and repaints later.
    TBitmap* Glyph() { return &glyph_; }
    void SetGlyph(const TBitmap* v);

    bool ShowHint() const { return TControl::ShowHint(); }
    void SetShowHint(bool v);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool v) { parentShowHint_ = v; }

    void SetParent(TWinControl* parent) override;

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void Click() override;

    // The button's own events; the base control's of the same names are not used.
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnMouseEnter;  // published and stored, never raised
    TNotifyEvent OnMouseLeave;  // published and stored, never raised
    TNotifyEvent OnClick;

protected:
    void Paint() override;

private:
    enum class Look { Normal, Hover, Pressed };
    // One drawing of the face; `full` takes the control's font into the canvas first.
    void DrawFace(Look look, bool full);

    int32_t colorBorder_ = 8556441;
    int32_t colorOverCaption_ = 0;  // black
    int32_t colorOver_ = 704216;
    int32_t colorDown_ = 704216;
    bool enabled_ = true;
    TBitmap glyph_;
    bool showCaption_ = true;
    bool parentShowHint_ = false;
};

void RegisterButtonClasses();

}  // namespace kes
