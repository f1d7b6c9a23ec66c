// WaylandBus.h - the session-bus side of a Wayland desktop: the desktop's screen-saver inhibition, GNOME's idle
// time, and the running instance's own service that `kestrune --saver-now` calls.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

namespace kes::lnx {

// org.freedesktop.ScreenSaver.Inhibit, held while keep-awake presses keep coming (a press arms it for a while).
class BusInhibit {
public:
    static bool Available();
    void Arm(uint32_t holdMs);
    bool Held() const { return cookie_ != 0; }

private:
    void Release();
    uint32_t cookie_ = 0;
    QTimer lapse_;
};

// Milliseconds since the last input from GNOME's org.gnome.Mutter.IdleMonitor; nothing without it.
std::optional<uint64_t> MutterIdleTime();

// The instance's service on the session bus: SaverNow runs the activation hotkey's action.
class InstanceService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kestrune.Kestrune")
public:
    explicit InstanceService(std::function<void()> onSaverNow) : onSaverNow_(std::move(onSaverNow)) {}
    bool Register();  // false when the bus is missing or another instance holds the name

public slots:
    Q_SCRIPTABLE void SaverNow();

private:
    std::function<void()> onSaverNow_;
};

// `kestrune --saver-now`: asks the running instance; the exit status (0 when it took the request).
int CallSaverNow();

}  // namespace kes::lnx
