// Font.h - a control's font: name, height, colour, character set, styles.
#pragma once

#include <functional>
#include <string>

#include "toolkit/Classes.h"
#include "toolkit/Graphics.h"

namespace kes {

// Holds a font's attributes and reports changes through the single OnChange hook. A setter
// compares first, so writing the value already held raises nothing, while Assign always reports,
// once.
class TFont : public TPersistent {
    KES_CLASS(TFont)
public:
    std::string FontName() const { return name_; }
    void SetFontName(const std::string& v) { if (v != name_) { name_ = v; Changed(); } }
    int32_t Height() const { return height_; }
    void SetHeight(int32_t v) { if (v != height_) { height_ = v; Changed(); } }
    int32_t Color() const { return color_; }
    void SetColor(int32_t v) { if (v != color_) { color_ = v; Changed(); } }
    int32_t Charset() const { return charset_; }
    void SetCharset(int32_t v) { if (v != charset_) { charset_ = v; Changed(); } }
    int32_t Style() const { return style_; }  // bit 0 bold, 1 italic, 2 underline, 3 strike
    void SetStyle(int32_t v) { if (v != style_) { style_ = v; Changed(); } }

    void Assign(const TFont& f) {
        // The fields are written directly, not through the setters, so OnChange runs once and sees
        // the complete font instead of a half-copied one. The hook itself is not copied.
        name_ = f.name_; height_ = f.height_; color_ = f.color_; charset_ = f.charset_;
        style_ = f.style_;
        Changed();
    }
    std::function<void()> OnChange;

private:
    void Changed() { if (OnChange) OnChange(); }
    std::string name_ = "MS Sans Serif";
    // Scaling keeps the sign: going from 96 to 192 DPI turns -11 into -22.
    int32_t height_ = -11;
    int32_t color_ = clWindowText;
    int32_t charset_ = 1;                  // default character set
    int32_t style_ = 0;
};

}  // namespace kes
