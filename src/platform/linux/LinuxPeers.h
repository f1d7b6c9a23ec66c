// LinuxPeers.h - timers, hotkey receivers, the single-instance lock and the tray icon on Linux.
#pragma once

#include <QSystemTrayIcon>
#include <QTimer>
#include <memory>
#include <vector>

#include "platform/linux/LinuxMenu.h"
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
    LinuxHotKey(MessageQueue& q, DesktopConnection& desktop, std::function<void()> onHotKey);
    ~LinuxHotKey() override;
    bool Register(plat::Modifiers modifiers, uint8_t key) override;
    void Unregister() override;
    uint64_t Id() const { return id_; }

private:
    MessageQueue& queue_;
    DesktopConnection& desktop_;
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

class NoTrayNotice;

// As a StatusNotifierItem (a watcher on the session bus) the icon exports the menu over
// com.canonical.dbusmenu, kept equal to the program's, for the hosts that show only such a menu
// (xfce4-panel, GNOME's AppIndicator extension, LXQt); a host that calls ContextMenu instead, and an
// XEmbed tray, open the program's own popup. With no tray at all, a notification says so.
class LinuxTrayIcon final : public plat::TrayIconPeer {
public:
    LinuxTrayIcon(MessageQueue& q, const plat::Picture& icon, plat::TrayEvents events);
    ~LinuxTrayIcon() override;
    void SetIcon(const plat::Picture& icon) override;
    void SetMenu(const std::vector<plat::MenuEntry>& entries) override;

private:
    // On an XEmbed icon Qt opens the exported menu itself at a right press, beside the program's
    // own popup, and turns the second of two quick presses into a double click that it passes on
    // for the left button only. Right presses are taken here instead, each one opening the
    // program's popup, as on Windows.
    class RightClicks final : public QObject {
    public:
        explicit RightClicks(LinuxTrayIcon& icon) : icon_(icon) {}
        bool eventFilter(QObject* watched, QEvent* e) override;

    private:
        LinuxTrayIcon& icon_;
    };

    MessageQueue& queue_;
    uint64_t id_;
    uint64_t pickId_;  // picks in the exported menu or the notification, by entry index
    plat::TrayEvents events_;
    std::vector<plat::MenuEntry> entries_;  // the last SetMenu, for the notification (pictures not kept)
    MenuMirror exported_;  // a StatusNotifierItem's menu over com.canonical.dbusmenu
    std::unique_ptr<NoTrayNotice> notice_;
    QTimer noticeTimer_;
    QSystemTrayIcon tray_;
    RightClicks rightClicks_{*this};
};

}  // namespace kes::lnx
