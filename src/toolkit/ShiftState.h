// ShiftState.h - the set of held modifier keys and mouse buttons carried by input events.
#pragma once

#include "platform/platform.h"

namespace kes {

using TShiftState = unsigned;
constexpr TShiftState ssShift = 1u << 0;
constexpr TShiftState ssAlt = 1u << 1;
constexpr TShiftState ssCtrl = 1u << 2;
constexpr TShiftState ssLeft = 1u << 3;
constexpr TShiftState ssRight = 1u << 4;
constexpr TShiftState ssMiddle = 1u << 5;
constexpr TShiftState ssDouble = 1u << 6;

// The held keys and buttons a mouse event reports, in this set's own bit order.
constexpr TShiftState ShiftFromHeld(plat::Modifiers held) {
    using plat::Has, plat::Modifiers;
    return (Has(held, Modifiers::Shift) ? ssShift : 0) | (Has(held, Modifiers::Ctrl) ? ssCtrl : 0) |
           (Has(held, Modifiers::Alt) ? ssAlt : 0) | (Has(held, Modifiers::Left) ? ssLeft : 0) |
           (Has(held, Modifiers::Right) ? ssRight : 0) | (Has(held, Modifiers::Middle) ? ssMiddle : 0);
}

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

}  // namespace kes
