// LinuxKeys.h - the program's key codes in Qt's and in X's terms.
#pragma once

#include <cstdint>

namespace kes::lnx {

// A Qt key as the program's key code; 0 when it has none.
uint8_t KeyCodeOf(int qtKey);
// The other way, for the keys KeyCodeOf knows by name, letters, digits and function keys; 0 for the rest.
int QtKeyOf(uint8_t key);

// The program's key code as an X keysym (for hotkeys and injected keys); 0, X's NoSymbol,
// when it has none.
unsigned long KeySymOf(uint8_t key);
// The other way: a keysym (either case, the keypad's Enter as Return, Shift+Tab's as Tab) as the program's key
// code; 0 when none.
uint8_t KeyCodeOfSym(unsigned long keysym);

}  // namespace kes::lnx
