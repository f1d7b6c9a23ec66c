// GnomeAccelerator.cpp - GNOME's accelerator texts of the program's keys, and their comparison.
#include "platform/linux/wayland/GnomeAccelerator.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace kes::lnx::gnome {

namespace {

std::string KeyName(uint8_t vk) {
    if (vk >= 'A' && vk <= 'Z') return std::string(1, char(vk - 'A' + 'a'));
    if (vk >= '0' && vk <= '9') return std::string(1, char(vk));
    if (vk >= 0x70 && vk <= 0x87) return "F" + std::to_string(vk - 0x70 + 1);
    if (vk >= 0x60 && vk <= 0x69) return "KP_" + std::to_string(vk - 0x60);
    switch (vk) {
        case 0x08: return "BackSpace";
        case 0x09: return "Tab";
        case 0x0D: return "Return";
        case 0x13: return "Pause";
        case 0x1B: return "Escape";
        case 0x20: return "space";
        case 0x21: return "Page_Up";
        case 0x22: return "Page_Down";
        case 0x23: return "End";
        case 0x24: return "Home";
        case 0x25: return "Left";
        case 0x26: return "Up";
        case 0x27: return "Right";
        case 0x28: return "Down";
        case 0x2D: return "Insert";
        case 0x2E: return "Delete";
        case 0x6A: return "KP_Multiply";
        case 0x6B: return "KP_Add";
        case 0x6D: return "KP_Subtract";
        case 0x6E: return "KP_Decimal";
        case 0x6F: return "KP_Divide";
        case 0x91: return "Scroll_Lock";
        default: return {};  // the modifiers alone, and keys without a name here
    }
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// An accelerator as its modifiers (one name each, sorted) and its key, lower case.
struct Parsed {
    std::vector<std::string> mods;
    std::string key;
    bool operator==(const Parsed&) const = default;
};

Parsed Parse(const std::string& accel) {
    Parsed p;
    size_t i = 0;
    while (i < accel.size() && accel[i] == '<') {
        size_t end = accel.find('>', i);
        if (end == std::string::npos) break;
        std::string m = Lower(accel.substr(i + 1, end - i - 1));
        if (m == "ctrl" || m == "ctl" || m == "primary") m = "control";
        if (m == "mod1") m = "alt";
        if (m == "mod4") m = "super";
        if (std::find(p.mods.begin(), p.mods.end(), m) == p.mods.end()) p.mods.push_back(m);
        i = end + 1;
    }
    std::sort(p.mods.begin(), p.mods.end());
    p.key = Lower(accel.substr(i));
    return p;
}

}  // namespace

std::string AcceleratorOf(plat::Modifiers mods, uint8_t vk) {
    std::string key = KeyName(vk);
    if (key.empty()) return {};
    std::string text;
    if (plat::Has(mods, plat::Modifiers::Shift)) text += "<Shift>";
    if (plat::Has(mods, plat::Modifiers::Ctrl)) text += "<Control>";
    if (plat::Has(mods, plat::Modifiers::Alt)) text += "<Alt>";
    return text + key;
}

bool Taken(const std::string& accel, const std::vector<std::string>& bindings) {
    Parsed mine = Parse(accel);
    if (mine.key.empty()) return false;
    return std::any_of(bindings.begin(), bindings.end(), [&](const std::string& b) { return Parse(b) == mine; });
}

std::string ShellQuoted(const std::string& word) {
    bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](unsigned char c) {
        return std::isalnum(c) || std::string_view("/._-+,:@%=").find(char(c)) != std::string_view::npos;
    });
    if (plain) return word;
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace kes::lnx::gnome
