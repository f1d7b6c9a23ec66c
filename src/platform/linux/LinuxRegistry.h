// LinuxRegistry.h - the platform's live windows and controls, found by handle, and the frames seen.
#pragma once

#include <utility>
#include <vector>

#include "platform/platform.h"

class QWidget;

namespace kes::lnx {

class LinuxWindow;
class LinuxControl;

// Owned by the platform; each window and control peer enters itself at birth and leaves at death.
class Registry {
public:
    void Add(LinuxWindow* w) { windows_.push_back(w); }
    void Remove(LinuxWindow* w);
    void Add(LinuxControl* c) { controls_.push_back(c); }
    void Remove(LinuxControl* c);

    // The program's window with this handle, or null.
    LinuxWindow* Window(uint64_t handle) const;
    // The one lookup of a handle the program gives: the widget of one of its windows or
    // controls, null for any other number.
    QWidget* Widget(uint64_t handle) const;
    // Every live window, a copy: a handler called for one may destroy others.
    std::vector<LinuxWindow*> Windows() const { return windows_; }
    bool Alive(const LinuxWindow* w) const;

    // What the window manager draws around a window of this style, once measured or asked.
    const plat::FrameInsets* KnownFrame(const plat::WindowFrame& frame) const;
    void RememberFrame(const plat::WindowFrame& frame, const plat::FrameInsets& insets);

private:
    std::vector<LinuxWindow*> windows_;
    std::vector<LinuxControl*> controls_;
    std::vector<std::pair<plat::WindowFrame, plat::FrameInsets>> frames_;
};

}  // namespace kes::lnx
