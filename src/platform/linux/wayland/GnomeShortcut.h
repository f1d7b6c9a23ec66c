// GnomeShortcut.h - the activation key on GNOME, which gives programs no global key: a custom shortcut of
// gnome-settings-daemon's running `kestrune --saver-now`, one Kestrune keeps under a path of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "platform/platform.h"

namespace kes::lnx::gnome {

class Shortcut {
public:
    // Null unless the session is GNOME's and has its custom shortcuts; without a place that keeps GNOME's
    // settings (dconf), null too, said once.
    static std::unique_ptr<Shortcut> Open();

    // The shortcut on this key (vk 0: on none; the entry stays). False when another shortcut has the key or it
    // cannot be written, said once each: the key is then not Kestrune's, and the shortcut is on none.
    bool Bind(plat::Modifiers mods, uint8_t vk);

    // The accelerator the last Bind gave the shortcut (for the trace).
    const std::string& Accelerator() const { return accel_; }

private:
    Shortcut() = default;
    void SayOnce(const std::string& line);
    std::set<std::string> told_;
    std::string accel_;
};

}  // namespace kes::lnx::gnome
