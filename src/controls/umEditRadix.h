// umEditRadix.h - hexadecimal and binary text for 8-, 16- and 32-bit values, and back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kes {

// Entries 0-15 are the hexadecimal digits, 16 and 17 the binary ones.
inline constexpr char RadixDigits[] = "0123456789ABCDEF01";

// Fixed width: 2, 4 digits; capitals.
std::string ByteToHexText(uint8_t value);
std::string WordToHexText(uint16_t value);
// The two's-complement pattern without leading zeros; 0 gives "0".
std::string IntToHexText(int32_t value);

// Never fails: any character counts (see the .cpp), wrap-around at 32 bits, so only the
// rightmost 8 characters matter; "" gives 0.
int32_t HexTextToInt(std::string_view text);

// Fixed width: 8, 16 digits.
std::string ByteToBinText(uint8_t value);
std::string WordToBinText(uint16_t value);
// The two's-complement pattern without leading zeros; 0 gives "0".
std::string IntToBinText(int32_t value);

// Never fails: each "1" adds its weight, every other character adds nothing; only the
// rightmost 32 characters matter; "" gives 0.
int32_t BinTextToInt(std::string_view text);

}  // namespace kes
