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
    if (vk >= plat::key::kF1 && vk <= plat::key::kF24) return "F" + std::to_string(vk - plat::key::kF1 + 1);
    if (vk >= plat::key::kNumpad0 && vk <= plat::key::kNumpad9) return "KP_" + std::to_string(vk - plat::key::kNumpad0);
    switch (vk) {
        case plat::key::kBackspace: return "BackSpace";
        case plat::key::kTab: return "Tab";
        case plat::key::kReturn: return "Return";
        case plat::key::kPause: return "Pause";
        case plat::key::kEscape: return "Escape";
        case plat::key::kSpace: return "space";
        case plat::key::kPageUp: return "Page_Up";
        case plat::key::kPageDown: return "Page_Down";
        case plat::key::kEnd: return "End";
        case plat::key::kHome: return "Home";
        case plat::key::kLeft: return "Left";
        case plat::key::kUp: return "Up";
        case plat::key::kRight: return "Right";
        case plat::key::kDown: return "Down";
        case plat::key::kInsert: return "Insert";
        case plat::key::kDelete: return "Delete";
        case plat::key::kMultiply: return "KP_Multiply";
        case plat::key::kAdd: return "KP_Add";
        case plat::key::kSubtract: return "KP_Subtract";
        case plat::key::kDecimal: return "KP_Decimal";
        case plat::key::kDivide: return "KP_Divide";
        case plat::key::kScrollLock: return "Scroll_Lock";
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
