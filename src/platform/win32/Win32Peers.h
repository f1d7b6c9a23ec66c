// Win32Peers.h - timers, hotkey receivers, named mutexes and tray icons on Windows.
#pragma once

#include "platform/platform.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Win32WindowProc.h"

namespace kes::win32 {

class Win32Timer final : public plat::TimerPeer {
public:
    Win32Timer(Win32Platform& platform, std::function<void()> onTick);
    ~Win32Timer() override;
    void Start(uint32_t ms) override;
    void Stop() override;
    void Tick();

private:
    Win32Platform& platform_;
    std::function<void()> onTick_;
    UINT_PTR id_;
    bool running_ = false;
};

class Win32HotKey final : public plat::HotKeyPeer {
public:
    Win32HotKey(Win32Platform& platform, std::function<void()> onHotKey);
    ~Win32HotKey() override;
    bool Register(plat::Modifiers modifiers, uint8_t vk) override;
    void Unregister() override;
    HWND Receiver() const { return window_.Get(); }  // null until the first Register

    // For WindowProc.
    void Adopt(HWND hwnd) { window_.Reset(hwnd); }
    LRESULT Forget(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);

private:
    Win32Platform& platform_;
    std::function<void()> onHotKey_;
    OwnedWindow window_;
    bool registered_ = false;
};

class Win32Mutex final : public plat::MutexPeer {
public:
    explicit Win32Mutex(const std::string& name);
    bool Valid() const override { return handle_.Valid(); }
    bool AlreadyExisted() const override { return alreadyExisted_; }
    plat::WaitResult Wait(uint32_t ms) override;
    void Release() override;

private:
    OwnedHandle handle_;
    bool alreadyExisted_ = false;
};

class Win32TrayIcon final : public plat::TrayIconPeer {
public:
    Win32TrayIcon(Win32Platform& platform, const plat::Picture& icon, plat::TrayEvents events);
    ~Win32TrayIcon() override;
    void SetIcon(const plat::Picture& icon) override;

    // A notification-area message for this icon (the mouse message in lParam).
    void OnCallback(UINT mouse_msg);
    // Puts the icon back after the taskbar was re-created.
    void Readd();

    UINT Id() const { return id_; }
    bool Added() const { return added_; }  // the last NIM_ADD was accepted
    bool Modified() const { return modified_; }  // the last NIM_MODIFY was accepted

private:
    NOTIFYICONDATAW Data(UINT flags) const;

    Win32Platform& platform_;
    plat::TrayEvents events_;
    UINT id_;
    OwnedIcon icon_;
    bool added_ = false;
    bool modified_ = false;
    bool leftDown_ = false;
    bool swallowNextUp_ = false;
};

}  // namespace kes::win32
