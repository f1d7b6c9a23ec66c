// ButtonComps.h - the flat hover button: a windowless button with normal, hover and
// pressed looks.
#pragma once

#include "toolkit/Controls.h"

namespace kes {

// Holds the button's published state; the drawing of its three looks belongs to the
// canvas layer and is not wired yet.
class TEncartaButton : public TControl {
    KES_CLASS(TEncartaButton)
public:
    explicit TEncartaButton(TComponent* owner);

    int32_t ColorBorder() const { return colorBorder_; }
    void SetColorBorder(int32_t v) { colorBorder_ = v; }
    int32_t ColorOver() const { return colorOver_; }
    void SetColorOver(int32_t v) { colorOver_ = v; }
    int32_t ColorDown() const { return colorDown_; }
    void SetColorDown(int32_t v) { colorDown_ = v; }
    int32_t ColorOverCaption() const { return colorOverCaption_; }
    void SetColorOverCaption(int32_t v) { colorOverCaption_ = v; }
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool v) { showCaption_ = v; }
    void SetParent(TWinControl* parent) override;

protected:
    std::optional<plat::ControlKind> PeerKind() const override { return plat::ControlKind::Button; }
    void FillPeerDesc(plat::ControlDesc& d) const override { d.flat = true; }
    plat::ControlEvents PeerEvents() override;

private:
    int32_t colorBorder_ = 8556441;
    int32_t colorOver_ = 0;
    int32_t colorDown_ = 0;
    int32_t colorOverCaption_ = 0;
    bool showCaption_ = true;
};

void RegisterButtonClasses();

}  // namespace kes
