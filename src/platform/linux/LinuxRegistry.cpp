// LinuxRegistry.cpp - the platform's live windows and controls, found by handle, and the frames seen.
#include "platform/linux/LinuxRegistry.h"

#include <algorithm>

#include "platform/linux/LinuxControls.h"
#include "platform/linux/LinuxWindow.h"

namespace kes::lnx {

void Registry::Remove(LinuxWindow* w) { windows_.erase(std::remove(windows_.begin(), windows_.end(), w), windows_.end()); }

void Registry::Remove(LinuxControl* c) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
}

LinuxWindow* Registry::Window(uint64_t handle) const {
    if (!handle) return nullptr;
    for (LinuxWindow* w : windows_)
        if (w->Handle() == handle) return w;
    return nullptr;
}

QWidget* Registry::Widget(uint64_t handle) const {
    if (!handle) return nullptr;
    if (LinuxWindow* w = Window(handle)) return w->Widget();
    for (LinuxControl* c : controls_)
        if (c->Handle() == handle) return c->Widget();
    return nullptr;
}

bool Registry::Alive(const LinuxWindow* w) const {
    return std::find(windows_.begin(), windows_.end(), w) != windows_.end();
}

const plat::FrameInsets* Registry::KnownFrame(const plat::WindowFrame& frame) const {
    for (const auto& [f, insets] : frames_)
        if (f == frame) return &insets;
    return nullptr;
}

void Registry::RememberFrame(const plat::WindowFrame& frame, const plat::FrameInsets& insets) {
    for (auto& [f, i] : frames_)
        if (f == frame) {
            i = insets;
            return;
        }
    frames_.push_back({frame, insets});
}

}  // namespace kes::lnx
