// WaylandBus.h - the session-bus side of a Wayland desktop: the desktop's screen-saver inhibition, GNOME's idle
// time, and the running instance's own service that `kestrune --saver-now` calls.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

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

// The instance's service on the session bus: SaverNow runs the activation hotkey's action. It also hears KDE's
// global shortcuts (kglobalaccel) pressed for the program's actions.
class InstanceService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kestrune.Kestrune")
public:
    InstanceService(std::function<void()> onSaverNow, std::function<void(const std::string&)> onShortcut)
        : onSaverNow_(std::move(onSaverNow)), onShortcut_(std::move(onShortcut)) {}
    bool Register();  // false when the bus is missing or another instance holds the name

public slots:
    Q_SCRIPTABLE void SaverNow();
    void ShortcutPressed(const QString& component, const QString& action, qlonglong timestamp);

private:
    std::function<void()> onSaverNow_;
    std::function<void(const std::string&)> onShortcut_;
};

// KDE's global shortcuts: the program's actions under the component "kestrune".
namespace GlobalAccel {
bool Available();
// Listens for the component's presses (to `service`); once, before the first Set.
void Listen(InstanceService& service);
// Gives the action the key (the program's key code and modifiers); false when the key is another's.
bool Set(const std::string& action, const std::string& title, uint8_t vk, bool shift, bool ctrl, bool alt);
void Clear(const std::string& action, const std::string& title);
}  // namespace GlobalAccel

// `kestrune --saver-now`: asks the running instance; the exit status (0 when it took the request).
int CallSaverNow();

}  // namespace kes::lnx
