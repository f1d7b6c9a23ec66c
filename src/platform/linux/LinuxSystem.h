// LinuxSystem.h - mains power, sound, opening the saver and priority on Linux.
#pragma once

#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <string>

#include "platform/linux/LinuxQueue.h"

struct ca_context;  // libcanberra's

namespace kes::lnx {

// Mains power from UPower on the system bus, else from sysfs; a change posts PowerChange.
class PowerWatch : public QObject {
    Q_OBJECT
public:
    explicit PowerWatch(MessageQueue& q);
    std::optional<uint8_t> LineStatus();  // 0 offline, 1 online, 255 unknown

private slots:
    void PropertiesChanged(const QString& iface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void PollSysfs();
    MessageQueue& queue_;
    bool upower_ = false;
    uint8_t lastSysfs_ = 255;
    QTimer poll_;
};

// 0 offline, 1 online, 255 when no mains supply is listed.
uint8_t SysfsLineStatus();

// Plays a sound file through libcanberra; a later Async sound replaces the one playing.
class SoundPlayer {
public:
    SoundPlayer();
    void Play(const std::string& path);

private:
    struct Destroy {
        void operator()(ca_context* ca) const;
    };
    std::unique_ptr<ca_context, Destroy> ca_;  // null when libcanberra has no context to give
};

// Opens a file with the desktop's handler, or starts a command; true when that worked.
bool OpenOrRun(const std::string& text);

// Realtime priority where the system grants it; never an error.
void SetRealtime(bool on);

}  // namespace kes::lnx
