// backend_selftest.cpp - runs the backend conformance cases and the Windows backend's own cases on
// the Windows backend (under Wine: tests/win32/run_selftest.sh).
#include <cstdio>
#include <vector>

#include "Conformance.h"
#include "RealHost.h"
#include "Win32Cases.h"

namespace {

using namespace kes;

// The keyboard as the user's: input the system takes as typed.
class Win32Host final : public conformance::RealHost {
public:
    bool PressHotKey(plat::Modifiers modifiers, uint8_t key) override {
        std::vector<WORD> held;
        if (plat::Has(modifiers, plat::Modifiers::Ctrl)) held.push_back(VK_CONTROL);
        if (plat::Has(modifiers, plat::Modifiers::Shift)) held.push_back(VK_SHIFT);
        if (plat::Has(modifiers, plat::Modifiers::Alt)) held.push_back(VK_MENU);
        std::vector<INPUT> in;
        auto add = [&](WORD vk, bool up) {
            INPUT i{};
            i.type = INPUT_KEYBOARD;
            i.ki.wVk = vk;
            i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
            in.push_back(i);
        };
        for (WORD vk : held) add(vk, false);
        add(key, false);
        add(key, true);
        for (auto vk = held.rbegin(); vk != held.rend(); ++vk) add(*vk, true);
        return ::SendInput(UINT(in.size()), in.data(), sizeof(INPUT)) == in.size();
    }
};

}  // namespace

int main() {
    namespace own = win32::selftest;
    win32::Win32Platform platform;
    Win32Host host;
    std::vector<conformance::Case> windows;
    for (auto topic : {own::SystemCases, own::ShellCases, own::WindowCases, own::ControlCases, own::PaintCases,
                       own::MessageCases})
        for (const auto& c : topic()) windows.push_back(c);
    int failed = conformance::RunCases("windows, before any control", own::StartCases(), platform, host);
    failed += conformance::RunAll(platform, host);
    failed += conformance::RunCases("windows", windows, platform, host);
    std::printf("%s\n", failed == 0 ? "every case passed" : "some cases failed");
    return failed == 0 ? 0 : 1;
}
