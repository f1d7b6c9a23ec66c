// ShortCut.cpp - the 16-bit shortcut value (key code plus Shift, Ctrl, Alt) and its text form.
#include "toolkit/ShortCut.h"

#include <optional>

#include "toolkit/SysUtils.h"

namespace kes {

namespace {

struct KeyName {
    uint16_t code;
    const char* name;
};

// Names of keys that are neither letters, digits nor function keys (those are made up on
// the fly). The punctuation names are those of the US layout's keys.
constexpr KeyName kNamedKeys[] = {
    {8, "BkSp"},     {9, "Tab"},      {13, "Enter"},   {19, "Pause"},   {27, "Esc"},
    {32, "Space"},   {33, "PgUp"},    {34, "PgDn"},    {35, "End"},     {36, "Home"},
    {37, "Left"},    {38, "Up"},      {39, "Right"},   {40, "Down"},    {45, "Ins"},
    {46, "Del"},     {96, "Num 0"},   {97, "Num 1"},   {98, "Num 2"},   {99, "Num 3"},
    {100, "Num 4"},  {101, "Num 5"},  {102, "Num 6"},  {103, "Num 7"},  {104, "Num 8"},
    {105, "Num 9"},  {106, "Num *"},  {107, "Num +"},  {109, "Num -"},  {110, "Num ."},
    {111, "Num /"},  {186, ";"},      {187, "="},      {188, ","},      {189, "-"},
    {190, "."},      {191, "/"},      {192, "`"},      {219, "["},      {220, "\\"},
    {221, "]"},      {222, "'"},
};

constexpr uint16_t kF1 = 112;
constexpr int kFunctionKeys = 24;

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
