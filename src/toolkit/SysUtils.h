// SysUtils.h - exceptions and the integer/text conversions the toolkit and the program share.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kes {

// Base of the toolkit's errors; the message is shown as it stands by the error box.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A text that is no number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Reads a signed 32-bit integer: optional leading blanks, an optional sign, then decimal
// digits, or hexadecimal digits after "$", "0x" or "0X". Anything else, or a value that
// does not fit 32 bits, fails. Hexadecimal takes the full 32-bit pattern ("$FFFFFFFF" is -1).
bool TryStrToInt(std::string_view text, int32_t& value);

// As TryStrToInt; throws EConvertError "'<text>' is not a valid integer value" on failure.
int32_t StrToInt(std::string_view text);

int32_t StrToIntDef(std::string_view text, int32_t fallback);

std::string IntToStr(int64_t value);
// value * numerator / denominator, rounded half away from zero (0 when denominator is 0).
int32_t MulDiv(int32_t value, int32_t numerator, int32_t denominator);

// ASCII case mapping; other bytes unchanged.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
bool SameText(std::string_view a, std::string_view b);
// <0, 0, >0 comparing ASCII case-insensitively.
int CompareText(std::string_view a, std::string_view b);

}  // namespace kes
