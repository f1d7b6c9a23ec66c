// WaylandBus.h - the session-bus side of a Wayland desktop: the desktop's screen-saver inhibition, GNOME's idle
// time and KDE's global shortcuts.
#pragma once

#include <QString>
#include <QTimer>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/linux/LinuxService.h"

namespace kes::lnx {

// The desktop's screen-saver inhibition, held while keep-awake presses keep coming (a press arms it for a while):
// org.freedesktop.ScreenSaver, or the desktop portal's Inhibit (what a sandboxed program is given).
class BusInhibit {
public:
    enum class Service { ScreenSaver, Portal };
    static bool Offered(Service s);
    void Use(Service s) { service_ = s; }
    void Arm(uint32_t holdMs);
    ~BusInhibit() { Release(); }

private:
    bool Take();
    void Release();
    Service service_ = Service::ScreenSaver;
    uint32_t cookie_ = 0;
    QString request_;  // the portal's handle for the inhibition
    bool held_ = false, told_ = false;
    QTimer lapse_;
};

// Milliseconds since the last input from GNOME's org.gnome.Mutter.IdleMonitor; nothing without it.
std::optional<uint64_t> MutterIdleTime();

// KDE's global shortcuts: the program's actions under the component "kestrune".
namespace GlobalAccel {
bool Available();
// Listens for the component's presses (to the instance's service); once, before the first Set.
void Listen(InstanceService& service);
// Gives the action the key (the program's key code and modifiers); false when the key is another's.
bool Set(const std::string& action, const std::string& title, uint8_t vk, bool shift, bool ctrl, bool alt);
void Clear(const std::string& action, const std::string& title);
}  // namespace GlobalAccel

}  // namespace kes::lnx
