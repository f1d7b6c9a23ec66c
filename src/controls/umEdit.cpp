// umEdit.cpp - the aligned edit and the number edit.
#include "controls/umEdit.h"

#include "toolkit/Designer.h"
#include "toolkit/SysUtils.h"

namespace kes {

// ---- aligned edit ----

KES_CLASS_INFO(TumEdit, TEdit) {
    t.Enum("Alignment", "TAlignment",
                               {"taLeftJustify", "taRightJustify", "taCenter"},
                               &TumEdit::Alignment, &TumEdit::SetAlignment);
}

TumEdit::TumEdit(TComponent* owner) : TEdit(owner) {}

void TumEdit::SetAlignment(TAlignment v) {
    if (v == alignment_) return;
    alignment_ = v;
    Invalidate();
}

void TumEdit::SetHasFocus(bool v) { hasFocus_ = v; }

void TumEdit::DoEnter() {
    // Before the base handling, so OnEnter already sees the edit as focused.
    SetHasFocus(true);
    TEdit::DoEnter();
}

void TumEdit::DoExit() {
    TEdit::DoExit();
    SetHasFocus(false);
    // The peer drew natively while focused; now it must draw by Alignment again.
    Invalidate();
}

// TAlignment counts left, right, centre as the peer's alignments do.
plat::TextAlign TumEdit::UnfocusedAlignment() const {
    return plat::TextAlign(hasFocus_ ? taLeftJustify : alignment_);
}

// ---- number edit ----

KES_CLASS_INFO(TumNumberEdit, TumEdit) {
    t.Enum("Kind", "TumNumberEditKind", {"neDec", "neHex", "neBin"}, &TumNumberEdit::Kind,
              &TumNumberEdit::SetKind)
        .Int("MaxValue", &TumNumberEdit::MaxValue, &TumNumberEdit::SetMaxValue)
        .Int("Value", &TumNumberEdit::Value, &TumNumberEdit::SetValue)
        .Notify("OnChange", &TumNumberEdit::OnChange);
}

TumNumberEdit::TumNumberEdit(TComponent* owner) : TumEdit(owner) {
    SetKind(neDec);
    // Before CheckText is bound, so this text is neither read nor remembered as good.
    SetText("0");
    TEdit::OnChange = [this](TObject* sender) { CheckText(sender); };
}

void TumNumberEdit::SetKind(TumNumberEditKind v) {
    kind_ = v;
    switch (v) {
        case neHex: allowedChars_ = "0123456789abcdefABCDEF"; break;
        case neBin: allowedChars_ = "01"; break;
        default: allowedChars_ = "0123456789"; break;
    }
}

void TumNumberEdit::SetMaxValue(int32_t v) {
    maxValue_ = v;
    if (v != 0 && v < value_) SetValue(v);
}

void TumNumberEdit::SetValue(int32_t v) {
    if (v < 0)
        v = 0;
    else if (maxValue_ != 0 && v > maxValue_)
        v = maxValue_;
    value_ = v;
    SetText(ToText(v));
}

std::string TumNumberEdit::ToText(int32_t v) const {
    switch (kind_) {
        case neHex: return IntToHexText(v);
        case neBin: return IntToBinText(v);
        default: return IntToStr(v);
    }
}

bool TumNumberEdit::KeyPress(char32_t ch) {
    // Taken for every key, even one about to be dropped: a refused change reverts to this.
    lastGoodText_ = Text();
    lastCaret_ = SelStart();
    if (ch != 8 && (ch > 0x7F || allowedChars_.find(char(ch)) == std::string::npos)) return false;
    return TumEdit::KeyPress(ch);
}

void TumNumberEdit::CheckText(TObject* sender) {
    if (IsDesigning() || IsLoading()) return;
    const std::string text = Text();
    if (text.empty()) {
        value_ = 0;
    } else {
        int32_t v = 0;
        bool ok = true;
        switch (kind_) {
            case neHex: v = HexTextToInt(text); break;
            case neBin: v = BinTextToInt(text); break;
            default: ok = TryStrToInt(text, v); break;
        }
        if (ok && maxValue_ != 0) {
            // By value and by text: a typed text as long as the maximum must not sort after
            // it ("fe" reads as 254 but is refused against "FF").
            const std::string m = ToText(maxValue_);
            ok = v <= maxValue_ && v >= 0 && text.size() <= m.size() &&
                 !(text.size() == m.size() && text > m);
        }
        if (ok) {
            value_ = v;
            lastGoodText_ = text;
        } else {
            // Runs CheckText again, nested, for the restored text (with its own OnChange).
            SetText(lastGoodText_);
            SetSelStart(lastCaret_);
            SetSelLength(0);
        }
    }
    if (OnChange) OnChange(sender);
}

void RegisterEditClasses() {
    RegisterComponentClass<TumEdit>();
    RegisterComponentClass<TumNumberEdit>();
}

}  // namespace kes
