// LinuxPlatform.h - the native Linux backend of the platform interface (Qt Widgets on X11 and Wayland).
#pragma once

#include <QApplication>
#include <QSocketNotifier>
#include <memory>
#include <optional>

#include "platform/linux/LinuxFiles.h"
#include "platform/linux/LinuxQueue.h"
#include "platform/linux/LinuxRegistry.h"
#include "platform/linux/LinuxService.h"
#include "platform/linux/LinuxSystem.h"
#include "platform/linux/LinuxDesktop.h"

namespace kes::lnx {

class MenuMirror;

// Turns the application's quit request into the end of the session.
class QuitFilter final : public QObject {
public:
    explicit QuitFilter(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {}
    bool eventFilter(QObject* target, QEvent* e) override;

private:
    std::function<void()> onQuit_;
};

class LinuxPlatform final : public plat::Platform {
public:
    // No connection: a Wayland session, whose connection is opened after Qt's. `first`: a request the
    // command line made, run once the program takes requests.
    LinuxPlatform(std::unique_ptr<DesktopConnection> desktop, std::optional<plat::Request> first);
    ~LinuxPlatform() override;

    std::string ExeName() override;
    [[noreturn]] void ExitProcess(int code) override;
    void SetPriority(plat::ProcessPriority p, plat::ThreadPriority t) override;

    bool GetMessage(plat::Message& m) override;
    bool PeekMessage(plat::Message& m) override;
    void DispatchMessage(const plat::Message& m) override;
    void PostQuit(int code) override;

    std::unique_ptr<plat::TimerPeer> CreateTimer(std::function<void()> onTick) override;
    std::unique_ptr<plat::HotKeyPeer> CreateHotKeyReceiver(std::function<void()> onHotKey) override;
    std::unique_ptr<plat::MutexPeer> CreateMutex(const std::string& name) override;
    std::unique_ptr<plat::TrayIconPeer> CreateTrayIcon(const plat::Picture& icon, plat::TrayEvents events) override;
    std::unique_ptr<plat::WindowPeer> CreateWindow(const plat::WindowDesc& desc, plat::WindowEvents events) override;
    std::unique_ptr<plat::EditPeer> CreateEdit(uint64_t parent, const plat::EditDesc& desc,
                                               plat::EditEvents events) override;
    std::unique_ptr<plat::ControlPeer> CreateControl(uint64_t parent, const plat::ControlDesc& desc,
                                                     plat::ControlEvents events) override;

    int TrackPopupMenu(const std::vector<plat::MenuEntry>& entries, plat::Point at) override;

    plat::Point GetCursorPos() override;
    void SetCursorPos(plat::Point p) override;
    void InjectKey(uint8_t key, plat::KeyAction action) override;
    bool ShellOpen(uint64_t owner, const std::string& verb, const std::string& file) override;
    void PlaySound(const std::string& name, plat::SoundMode mode) override;
    std::optional<uint8_t> ACLineStatus() override;
    plat::Point ScreenSize() override;
    std::unique_ptr<plat::ToolTipPeer> CreateToolTip(uint64_t control, const std::string& text) override;
    plat::FrameInsets FrameOf(const plat::WindowFrame& frame) override;
    std::unique_ptr<plat::OpacityLibraryPeer> LoadOpacityLibrary() override;
    bool IsWindow(uint64_t window) override;
    void SetLayeredStyle(uint64_t window, bool on) override;
    void SetWindowAlpha(uint64_t function, uint64_t window, uint8_t alpha) override;
    uint64_t WindowFromPoint(plat::Point screen) override;
    uint64_t FocusedWindow() override;
    std::unique_ptr<plat::CanvasPeer> CreateCanvas(uint64_t window, const plat::Rect& area) override;

    void ShowMessage(const std::string& caption, const std::string& text) override;
    void ShowErrorBox(const std::string& caption, const std::string& text) override;

    plat::FileSystem& Files() override { return files_; }
    std::string SettingsFile(const std::string& fileName) override;
    std::string SettingsDefaults(const std::string& settingsFile) override;
    std::string DefaultSaverPath() override;
    bool IsSaverPath(const std::string& text) override;
    std::array<std::string, 2> SaverPresets() override;
    void SetRequestHandler(std::function<void(plat::Request)> onRequest) override;

private:
    void RequestEnd();  // a signal or the session manager: the program is to end
    void EndSession();
    void Pump();
    // The one checked lookup of a handle the program gives: its window or control widget, else
    // null, and `what` could not be made (said once).
    QWidget* WidgetOf(uint64_t handle, const char* what);
    std::unique_ptr<DesktopConnection> desktop_;
    std::unique_ptr<QApplication> app_;  // before every Qt object here, gone after them
    MessageQueue queue_;
    std::unique_ptr<InstanceService> service_;  // before the Wayland connection, which listens on it
    std::function<void(plat::Request)> onRequest_;
    std::optional<plat::Request> first_;
    uint64_t requestId_ = 0;
    Registry registry_;
    LinuxFileSystem files_;
    std::unique_ptr<QSocketNotifier> desktopNotifier_;
    std::unique_ptr<QSocketNotifier> signalNotifier_;
    std::unique_ptr<QuitFilter> sessionFilter_;
    std::unique_ptr<PowerWatch> power_;
    std::unique_ptr<SoundPlayer> sound_;
    std::unique_ptr<MenuMirror> popup_;  // the program's popup menu, kept between openings
    uint64_t sessionId_ = 0;
};

}  // namespace kes::lnx
