// umEditRadix.cpp - hexadecimal and binary text for 8-, 16- and 32-bit values, and back.
#include "controls/umEditRadix.h"

namespace kes {

namespace {

void TrimLeadingZeros(std::string& text) {
    const auto first = text.find_first_not_of('0');
    text.erase(0, first == std::string::npos ? text.size() - 1 : first);
}

// Characters that are no hexadecimal digit still get a value (a blank is -16, "G" is 16):
// texts set by a program are read the same way as typed ones, never rejected.
int32_t HexDigitValue(unsigned char c) {
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c <= '9') return int32_t(c) - 48;
    return int32_t(c) - 55;
}

}  // namespace

std::string ByteToHexText(uint8_t value) {
    return {RadixDigits[value >> 4], RadixDigits[value & 15]};
}

std::string WordToHexText(uint16_t value) {
    return ByteToHexText(uint8_t(value >> 8)) + ByteToHexText(uint8_t(value));
}

std::string IntToHexText(int32_t value) {
    const auto bits = uint32_t(value);
    std::string text = WordToHexText(uint16_t(bits >> 16)) + WordToHexText(uint16_t(bits));
    TrimLeadingZeros(text);
    return text;
}

// Texts of any length are read by one rule. Weights past the 8th character from the right
// are 16^8 = 0 modulo 2^32, so looking only at those 8 is the same as walking the whole
// text, and the same as an 8-bit position counter that sees only the last 255 characters.
int32_t HexTextToInt(std::string_view text) {
    const size_t count = text.size() < 8 ? text.size() : 8;
    uint32_t sum = 0;
    uint32_t weight = 1;
    for (size_t i = 0; i < count; ++i) {
        const auto c = static_cast<unsigned char>(text[text.size() - 1 - i]);
        sum += uint32_t(HexDigitValue(c)) * weight;
        weight *= 16;
    }
    return int32_t(sum);
}

std::string ByteToBinText(uint8_t value) {
    std::string text(8, RadixDigits[16]);
    for (int bit = 0; bit < 8; ++bit)
        if (value & (1u << bit)) text[7 - bit] = RadixDigits[17];
    return text;
}

std::string WordToBinText(uint16_t value) {
    return ByteToBinText(uint8_t(value >> 8)) + ByteToBinText(uint8_t(value));
}

std::string IntToBinText(int32_t value) {
    const auto bits = uint32_t(value);
    std::string text = WordToBinText(uint16_t(bits >> 16)) + WordToBinText(uint16_t(bits));
    TrimLeadingZeros(text);
    return text;
}

// As HexTextToInt: only the rightmost 32 characters carry weight, whatever the length.
int32_t BinTextToInt(std::string_view text) {
    const size_t count = text.size() < 32 ? text.size() : 32;
    uint32_t sum = 0;
    for (size_t i = 0; i < count; ++i)
        if (text[text.size() - 1 - i] == '1') sum |= uint32_t(1) << i;
    return int32_t(sum);
}

}  // namespace kes
