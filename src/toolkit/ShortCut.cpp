// ShortCut.cpp - the 16-bit shortcut value (key code plus Shift, Ctrl, Alt) and its text form.
#include "toolkit/ShortCut.h"

#include <optional>

#include "platform/platform.h"
#include "toolkit/SysUtils.h"

namespace kes {

namespace {

struct KeyName {
    uint16_t code;
    const char* name;
};

// Names of keys that are neither letters, digits nor function keys (those are made up on
// the fly). The punctuation names are those of the US layout's keys.
using namespace plat::key;
constexpr KeyName kNamedKeys[] = {
    {kBackspace, "BkSp"},   {kTab, "Tab"},          {kReturn, "Enter"},     {kPause, "Pause"},
    {kEscape, "Esc"},       {kSpace, "Space"},      {kPageUp, "PgUp"},      {kPageDown, "PgDn"},
    {kEnd, "End"},          {kHome, "Home"},        {kLeft, "Left"},        {kUp, "Up"},
    {kRight, "Right"},      {kDown, "Down"},        {kInsert, "Ins"},       {kDelete, "Del"},
    {kNumpad0, "Num 0"},    {kNumpad0 + 1, "Num 1"}, {kNumpad0 + 2, "Num 2"}, {kNumpad0 + 3, "Num 3"},
    {kNumpad0 + 4, "Num 4"}, {kNumpad0 + 5, "Num 5"}, {kNumpad0 + 6, "Num 6"}, {kNumpad0 + 7, "Num 7"},
    {kNumpad0 + 8, "Num 8"}, {kNumpad9, "Num 9"},   {kMultiply, "Num *"},   {kAdd, "Num +"},
    {kSubtract, "Num -"},   {kDecimal, "Num ."},    {kDivide, "Num /"},     {kSemicolon, ";"},
    {kEquals, "="},         {kComma, ","},          {kMinus, "-"},          {kPeriod, "."},
    {kSlash, "/"},          {kBackquote, "`"},      {kLeftBracket, "["},    {kBackslash, "\\"},
    {kRightBracket, "]"},   {kQuote, "'"},
};

constexpr int kFunctionKeys = kF24 - kF1 + 1;

std::string KeyToName(uint16_t code) {
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return std::string(1, char(code));
    if (code >= kF1 && code < kF1 + kFunctionKeys) return "F" + std::to_string(code - kF1 + 1);
    for (const auto& k : kNamedKeys)
        if (k.code == code) return k.name;
    return {};
}

std::optional<uint16_t> NameToKey(std::string_view name) {
    if (name.size() == 1) {
        const char c = UpperCase(name)[0];
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return uint16_t(c);
    }
    // "F" and 1-2 digits without a leading zero, so "F01" is not F1.
    if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f') && name[1] != '0') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= kFunctionKeys) return uint16_t(kF1 + n - 1);
        return std::nullopt;
    }
    for (const auto& k : kNamedKeys)
        if (SameText(name, k.name)) return k.code;
    return std::nullopt;
}

bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (text.size() < prefix.size() || !SameText(text.substr(0, prefix.size()), prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

}  // namespace

TShortCut ShortCut(uint16_t key, TShiftState shift) {
    if (key > scKeyMask) return 0;
    TShortCut result = key;
    if (shift & ssShift) result |= scShift;
    if (shift & ssCtrl) result |= scCtrl;
    if (shift & ssAlt) result |= scAlt;
    return result;
}

void ShortCutToKey(TShortCut shortCut, uint16_t& key, TShiftState& shift) {
    key = shortCut & scKeyMask;
    shift = 0;
    if (shortCut & scShift) shift |= ssShift;
    if (shortCut & scCtrl) shift |= ssCtrl;
    if (shortCut & scAlt) shift |= ssAlt;
}

TShortCut TextToShortCut(std::string_view text) {
    TShortCut modifiers = 0;
    for (;;) {
        if (TakePrefix(text, "Shift+")) modifiers |= scShift;
        else if (TakePrefix(text, "Ctrl+")) modifiers |= scCtrl;
        else if (TakePrefix(text, "Alt+")) modifiers |= scAlt;
        else break;
    }
    const auto key = NameToKey(text);
    if (!key) return 0;
    return TShortCut(modifiers | *key);
}

std::string ShortCutToText(TShortCut shortCut) {
    std::string name = KeyToName(shortCut & scKeyMask);
    if (name.empty()) return {};
    std::string text;
    if (shortCut & scShift) text += "Shift+";
    if (shortCut & scCtrl) text += "Ctrl+";
    if (shortCut & scAlt) text += "Alt+";
    return text + name;
}

}  // namespace kes
