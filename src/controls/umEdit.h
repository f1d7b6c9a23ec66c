// umEdit.h - the aligned edit, the number edit and (through umEditRadix.h) the radix texts.
#pragma once

#include <cstdint>
#include <string>

#include "controls/umEditRadix.h"
#include "platform/platform.h"
#include "toolkit/StdCtrls.h"

namespace kes {

enum TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// Left edge of an aligned text (the rule every backend draws by).
inline int AlignedTextLeft(int alignment, int clientWidth, int textWidth, int insetX) {
    return plat::AlignedTextLeft(plat::TextAlign(alignment), clientWidth, textWidth, insetX);
}

// An edit drawn left-aligned while it has the focus and by Alignment otherwise.
// The native peer does the drawing; this class tells it which alignment to use.
class TumEdit : public TEdit {
    KES_CLASS(TumEdit)
public:
    explicit TumEdit(TComponent* owner);

    TAlignment Alignment() const { return alignment_; }
    virtual void SetAlignment(TAlignment v);
    bool HasFocus() const { return hasFocus_; }

protected:
    virtual void SetHasFocus(bool v);
    void DoEnter() override;
    void DoExit() override;
    plat::TextAlign UnfocusedAlignment() const override;

private:
    bool hasFocus_ = false;
    TAlignment alignment_ = taLeftJustify;
};

enum TumNumberEditKind { neDec = 0, neHex = 1, neBin = 2 };

// An edit holding a 32-bit Value shown in the radix of Kind. Typing is limited to that
// radix's digits; every change of the text is read back into Value, and a text that
// cannot be read or exceeds MaxValue is put back to the last good text.
class TumNumberEdit : public TumEdit {
    KES_CLASS(TumNumberEdit)
public:
    explicit TumNumberEdit(TComponent* owner);

    TumNumberEditKind Kind() const { return kind_; }
    virtual void SetKind(TumNumberEditKind v);
    int32_t MaxValue() const { return maxValue_; }
    virtual void SetMaxValue(int32_t v);
    int32_t Value() const { return value_; }
    virtual void SetValue(int32_t v);

    const std::string& AllowedChars() const { return allowedChars_; }
    const std::string& LastGoodText() const { return lastGoodText_; }
    int32_t LastCaret() const { return lastCaret_; }

    // The number edit's own change event; the edit's base OnChange is taken by CheckText.
    TNotifyEvent OnChange;

    bool KeyPress(char32_t ch) override;

private:
    void CheckText(TObject* sender);
    std::string ToText(int32_t v) const;

    TumNumberEditKind kind_ = neDec;
    int32_t value_ = 0;
    int32_t maxValue_ = 0;
    std::string allowedChars_;
    std::string lastGoodText_;
    int32_t lastCaret_ = 0;
};

// Makes both classes known to the design reader.
void RegisterEditClasses();

}  // namespace kes
