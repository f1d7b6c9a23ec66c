// GraphicControl.h - controls without a window of their own, drawn on their parent's surface.
#pragma once

#include <functional>

#include "toolkit/Canvas.h"
#include "toolkit/Controls.h"

namespace kes {

class TGraphicControl : public TControl {
    KES_CLASS(TGraphicControl)
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;

    TCanvas* Canvas() { return &canvas_; }
    // Asks the parent for a repaint, which comes later and calls Paint.
    void Invalidate() override;
    // The toolkit's repaint: Paint on the parent's surface, now.
    void PaintNow();
    void ParentLookChanged() override;

protected:
    // The full drawing of the control.
    virtual void Paint() {}
    // Runs fn with the canvas on the parent's surface, clipped to the control; false (and
    // fn not run) while the parent has no surface.
    bool DrawOnParent(const std::function<void()>& fn);

private:
    TCanvas canvas_;
};

}  // namespace kes
