// LinuxPeers.h - timers, hotkey receivers, the single-instance lock and the tray icon on Linux.
#pragma once

#include <QSystemTrayIcon>
#include <QTimer>
#include <memory>

#include "platform/linux/LinuxQueue.h"
#include "platform/linux/LinuxDesktop.h"

namespace kes::lnx {

// Test hook: KESTRUNE_TIME_SCALE=N runs every timer N times faster.
uint32_t ScaledInterval(uint32_t ms);

class LinuxTimer final : public plat::TimerPeer {
public:
    LinuxTimer(MessageQueue& q, std::function<void()> onTick);
    ~LinuxTimer() override;
    void Start(uint32_t ms) override;
    void Stop() override;

private:
    MessageQueue& queue_;
    std::function<void()> onTick_;
    uint64_t id_;
    uint64_t generation_ = 0;  // a tick queued before a Stop or restart is dropped
    QTimer timer_;
};

class LinuxHotKey final : public plat::HotKeyPeer {
public:
    LinuxHotKey(MessageQueue& q, DesktopConnection& x, std::function<void()> onHotKey);
    ~LinuxHotKey() override;
    bool Register(plat::Modifiers modifiers, uint8_t key) override;
    void Unregister() override;
    uint64_t Id() const { return id_; }

private:
    MessageQueue& queue_;
    DesktopConnection& x_;
    uint64_t id_;
};

// An advisory lock on a file in the user's runtime folder; the system frees it when the
// process ends, however it ends.
class LinuxMutex final : public plat::MutexPeer {
public:
    explicit LinuxMutex(const std::string& name);
    ~LinuxMutex() override;
    bool Valid() const override { return fd_ >= 0; }
    bool AlreadyExisted() const override { return existed_; }
    plat::WaitResult Wait(uint32_t ms) override;
    void Release() override {}  // the lock stays while the peer lives, like a named mutex

private:
    int fd_ = -1;
    bool existed_ = false;
};

class LinuxTrayIcon final : public plat::TrayIconPeer {
public:
    LinuxTrayIcon(MessageQueue& q, const plat::Picture& icon, plat::TrayEvents events);
    ~LinuxTrayIcon() override;
    void SetIcon(const plat::Picture& icon) override;

private:
    // Qt's docked icon turns the second of two quick presses into a double click and passes
    // that on for the left button only; a right click so soon after the last one is watched
    // for here, so that every right click opens the menu, as on Windows.
    class RightDoubleClick final : public QObject {
    public:
        explicit RightDoubleClick(LinuxTrayIcon& icon) : icon_(icon) {}
        bool eventFilter(QObject* watched, QEvent* e) override;

    private:
        LinuxTrayIcon& icon_;
    };

    MessageQueue& queue_;
    uint64_t id_;
    plat::TrayEvents events_;
    QSystemTrayIcon tray_;
    RightDoubleClick rightDoubleClick_{*this};
};

}  // namespace kes::lnx
