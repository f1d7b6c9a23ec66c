// ShortCut.h - the 16-bit shortcut value (key code plus Shift, Ctrl, Alt) and its text form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/ShiftState.h"

namespace kes {

// Key code (a virtual-key code) in bits 0-12, modifiers in bits 13-15.
using TShortCut = uint16_t;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scKeyMask = 0x1FFF;

// 0 when the key code does not fit the key bits. Only ssShift, ssCtrl and ssAlt count.
TShortCut ShortCut(uint16_t key, TShiftState shift);
void ShortCutToKey(TShortCut shortCut, uint16_t& key, TShiftState& shift);

// "Shift+", "Ctrl+", "Alt+" in any order, then a key name ("F4", "Del", "A", "Num 5"),
// all ignoring case. "" and any text that cannot be read give 0; never throws.
TShortCut TextToShortCut(std::string_view text);

// Canonical form: "Shift+Ctrl+Alt+" order, then the key's name. "" when the key code has
// no name (0 included).
std::string ShortCutToText(TShortCut shortCut);

}  // namespace kes
