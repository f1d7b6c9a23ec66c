// SysUtils.cpp - integer/text conversions and ASCII case helpers.
#include "toolkit/SysUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace kes {

namespace {
// No locale is consulted, so results are the same on every system and the bytes of a UTF-8
// sequence pass through whole.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool TryStrToInt(std::string_view s, int32_t& value) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < s.size() && s[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // A blank text, a lone sign and a bare "$" or "0x" all end here: at least one digit is
    // required.
    if (i >= s.size()) return false;
    uint64_t acc = 0;
    for (; i < s.size(); ++i) {
        int d = hex ? HexDigit(s[i]) : (s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : -1);
        if (d < 0) return false;
        acc = acc * (hex ? 16 : 10) + uint64_t(d);
        // Checked after each digit, so acc never exceeds 0xFFFFFFFF * 16 + 15 and cannot wrap its
        // 64 bits, however long the text.
        if (acc > 0xFFFFFFFFull) return false;
    }
    int64_t v;
    if (hex) {
        v = int64_t(int32_t(uint32_t(acc)));  // full 32-bit pattern
    } else {
        v = int64_t(acc);
        if (!negative && v > INT32_MAX) return false;
        // The negative side reaches one further: "-2147483648" passes, "2147483648" does not.
        if (negative && v > int64_t(INT32_MAX) + 1) return false;
    }
    // Negating in 64 bits cannot overflow. A sign applies to the hexadecimal pattern too:
    // "-$FFFFFFFF" gives 1.
    if (negative) v = -v;
    // The only write to value, so a failed read leaves the caller's variable as it was.
    value = int32_t(v);
    return true;
}

int32_t StrToInt(std::string_view text) {
    int32_t v = 0;
    if (!TryStrToInt(text, v))
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return v;
}

int32_t StrToIntDef(std::string_view text, int32_t fallback) {
    int32_t v = 0;
    return TryStrToInt(text, v) ? v : fallback;
}

std::string IntToStr(int64_t value) { return std::to_string(value); }

std::string UpperCase(std::string_view t) {
    std::string r(t);
    for (char& c : r) c = Upper(c);
    return r;
}

std::string LowerCase(std::string_view t) {
    std::string r(t);
    for (char& c : r) c = Lower(c);
    return r;
}

int CompareText(std::string_view a, std::string_view b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Compared unsigned, so bytes from 0x80 up sort after ASCII even where char is signed.
        unsigned char x = (unsigned char)Lower(a[i]), y = (unsigned char)Lower(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    // With an equal common part the shorter text comes first: "Top" before "TopMost".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameText(std::string_view a, std::string_view b) { return CompareText(a, b) == 0; }

int32_t MulDiv(int32_t value, int32_t numerator, int32_t denominator) {
    if (denominator == 0) return 0;
    int64_t n = int64_t(value) * numerator, d = denominator;
    // The sign moves to n, so that the rounding below can rely on a positive d.
    if (d < 0) n = -n, d = -d;
    // Half of d is added away from zero before the truncating division: 7/2 becomes (7+1)/2 = 4,
    // and -7/2 becomes (-7-1)/2 = -4.
    int64_t q = (n >= 0 ? n + d / 2 : n - d / 2) / d;
    // A quotient outside 32 bits sticks at the limit: INT32_MIN * -1 / 1 gives 2147483647.
    return int32_t(std::clamp<int64_t>(q, INT32_MIN, INT32_MAX));
}

}  // namespace kes
