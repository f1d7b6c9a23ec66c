// LinuxPlatform.cpp - the native Linux backend: process, message loop, menus and message boxes.
#include "platform/linux/LinuxPlatform.h"

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/linux/LinuxControls.h"
#include "platform/linux/LinuxMenu.h"
#include "platform/linux/LinuxPeers.h"
#include "platform/linux/LinuxPictures.h"
#include "platform/linux/LinuxReport.h"
#include "platform/linux/LinuxScreens.h"
#include "platform/linux/LinuxText.h"
#include "platform/linux/LinuxWindow.h"
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/wayland/WaylandSession.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KES_LEAK_CHECK 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define KES_LEAK_CHECK 1
#endif
#if KES_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace kes::lnx {

namespace {

int g_signalPipe[2] = {-1, -1};

void OnSignal(int) {
    char c = 1;
    [[maybe_unused]] ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

// QApplication keeps references to these for its whole life.
int g_argc = 1;
char g_arg0[] = "kestrune";
char* g_argv[] = {g_arg0, nullptr};

// Qt paints large areas on a pool of threads of its own, and glibc gives such threads malloc arenas of their own:
// those arenas kept about a kilobyte more at every showing of Prefs (bench/soak.sh), with nothing left allocated.
// With one arena for the whole process (one GUI thread beside a few of Qt's helpers) nothing grows. Set before
// QApplication starts the first of those threads.
std::unique_ptr<QApplication> MakeApplication() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
#endif
    return std::make_unique<QApplication>(g_argc, g_argv);
}

}  // namespace

bool QuitFilter::eventFilter(QObject* target, QEvent* e) {
    if (target != qApp || e->type() != QEvent::Quit) return false;
    onQuit_();
    return true;
}

LinuxPlatform::LinuxPlatform(std::unique_ptr<DesktopConnection> desktop, std::optional<plat::Request> first)
    : desktop_(std::move(desktop)), app_(MakeApplication()), first_(first) {
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName("kestrune");
    // What the command line asks of this instance comes through the loop like a menu command.
    requestId_ = queue_.Add([this](uint64_t r) {
        if (onRequest_) onRequest_(plat::Request(r));
    });
    service_ = std::make_unique<InstanceService>(
        [this](plat::Request r) { queue_.Post(plat::MessageKind::Other, requestId_, uint64_t(r)); });
    if (std::string why; !service_->Register(why))
        std::fprintf(stderr, "kestrune: cannot take `kestrune --saver-now`, `--prefs` and the other requests of the "
                             "command line (%s)\n", why.c_str());
    if (!desktop_) {
        // A Wayland session: the second connection follows the one Qt made (Xwayland when Qt fell back to it).
        std::string error;
        desktop_ = QGuiApplication::platformName() == "wayland" ? OpenWaylandConnection(error, *service_)
                                                                 : OpenX11Connection(error);
        if (!desktop_) {
            std::fprintf(stderr, "kestrune: %s.\n", error.c_str());
            std::exit(2);
        }
    }

    desktop_->onHotKey = [this](uint64_t receiver) { queue_.Post(plat::MessageKind::Other, receiver); };
    desktopNotifier_ = std::make_unique<QSocketNotifier>(desktop_->Fd(), QSocketNotifier::Read);
    QObject::connect(desktopNotifier_.get(), &QSocketNotifier::activated, [this] { desktop_->Process(); });

    // The end of the session (SIGTERM from the session manager or a user's kill, SIGHUP when
    // the terminal goes) comes through the loop like every other message.
    sessionId_ = queue_.Add([this](uint64_t) { EndSession(); });
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        signalNotifier_ = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
        QObject::connect(signalNotifier_.get(), &QSocketNotifier::activated, [this] {
            char buf[16];
            while (::read(g_signalPipe[0], buf, sizeof buf) > 0) {
            }
            RequestEnd();
        });
        struct sigaction sa {};
        sa.sa_handler = OnSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &sa, nullptr);
        sigaction(SIGHUP, &sa, nullptr);
        sigaction(SIGINT, &sa, nullptr);
    } else {
        ReportFailure("cannot watch for signals; SIGTERM ends Kestrune without saving",
                      std::string("(") + std::strerror(errno) + ")");
    }
    // An X session manager's "die" reaches Qt as a request to quit; the program ends its own way.
    sessionFilter_ = std::make_unique<QuitFilter>([this] { RequestEnd(); });
    qApp->installEventFilter(sessionFilter_.get());
    power_ = std::make_unique<PowerWatch>(queue_);
    sound_ = std::make_unique<SoundPlayer>();
}

LinuxPlatform::~LinuxPlatform() = default;  // the process ends through ExitProcess

std::string LinuxPlatform::ExeName() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, size_t(n)) : std::string("kestrune");
}

void LinuxPlatform::ExitProcess(int code) {
    std::fflush(nullptr);
#if KES_LEAK_CHECK
    // _exit skips LeakSanitizer's check at the end of the process: a sanitized build looks for leaks here.
    __lsan_do_leak_check();
#endif
    ::_exit(code);  // the X server takes the windows and the tray icon with the connection
}

void LinuxPlatform::SetPriority(plat::ProcessPriority p, plat::ThreadPriority) {
    SetRealtime(p == plat::ProcessPriority::Realtime);
}

// ---- message loop ----

void LinuxPlatform::Pump() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    desktop_->Process();  // the connection may have read events while answering a request
}

bool LinuxPlatform::GetMessage(plat::Message& m) {
    for (;;) {
        Pump();
        if (!queue_.Empty()) break;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    }
    m = queue_.Take();
    return m.kind != plat::MessageKind::Quit;
}

bool LinuxPlatform::PeekMessage(plat::Message& m) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    Pump();
    if (queue_.Empty()) return false;
    m = queue_.Take();
    return true;
}

void LinuxPlatform::DispatchMessage(const plat::Message& m) { queue_.Dispatch(m); }

void LinuxPlatform::PostQuit(int) { queue_.Post(plat::MessageKind::Quit); }

void LinuxPlatform::RequestEnd() {
    queue_.Post(plat::MessageKind::Other, sessionId_);
    // A box or menu waiting for the user holds the loop until it is answered: the end of the
    // session answers it as a dismissal, and the message posted above comes next.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->reject();
}

void LinuxPlatform::EndSession() {
    std::vector<LinuxWindow*> windows = registry_.Windows();
    if (windows.empty()) {
        // No window yet to hear of it: the program leaves through its own end, saving as ever.
        PostQuit(0);
        return;
    }
    // Each handler through a copy, and a window destroyed by an earlier one is passed over.
    for (LinuxWindow* w : windows) {
        if (!registry_.Alive(w)) continue;
        if (auto q = w->Events().onQueryEndSession) q();  // a refusal cannot stop a signal
    }
    for (LinuxWindow* w : windows) {
        if (!registry_.Alive(w)) continue;
        if (auto e = w->Events().onEndSession) e(true);
    }
    ExitProcess(0);
}

// ---- peers ----

std::unique_ptr<plat::TimerPeer> LinuxPlatform::CreateTimer(std::function<void()> onTick) {
    return std::make_unique<LinuxTimer>(queue_, std::move(onTick));
}

std::unique_ptr<plat::HotKeyPeer> LinuxPlatform::CreateHotKeyReceiver(std::function<void()> onHotKey) {
    return std::make_unique<LinuxHotKey>(queue_, *desktop_, std::move(onHotKey));
}

std::unique_ptr<plat::MutexPeer> LinuxPlatform::CreateMutex(const std::string& name) {
    return std::make_unique<LinuxMutex>(name);
}

std::unique_ptr<plat::TrayIconPeer> LinuxPlatform::CreateTrayIcon(const plat::Picture& icon, plat::TrayEvents events) {
    return std::make_unique<LinuxTrayIcon>(queue_, icon, std::move(events));
}

std::unique_ptr<plat::WindowPeer> LinuxPlatform::CreateWindow(const plat::WindowDesc& desc, plat::WindowEvents events) {
    return std::make_unique<LinuxWindow>(registry_, queue_, *desktop_, desc, std::move(events));
}

QWidget* LinuxPlatform::WidgetOf(uint64_t handle, const char* what) {
    QWidget* widget = registry_.Widget(handle);
    if (!widget) ReportFailure(std::string("cannot make ") + what + " in an unknown window or control");
    return widget;
}

// An unknown parent gets a peer without a widget, which does nothing: the caller's control
// stays usable and nothing floats on the screen unowned.
std::unique_ptr<plat::EditPeer> LinuxPlatform::CreateEdit(uint64_t parent, const plat::EditDesc& desc,
                                                          plat::EditEvents events) {
    return std::make_unique<LinuxEdit>(WidgetOf(parent, "an edit"), desc, std::move(events));
}

std::unique_ptr<plat::ControlPeer> LinuxPlatform::CreateControl(uint64_t parent, const plat::ControlDesc& desc,
                                                                plat::ControlEvents events) {
    return std::make_unique<LinuxControl>(registry_, queue_, WidgetOf(parent, "a control"), desc, std::move(events));
}

namespace {
// Runs the loop, the user's input held back, until `done` holds after a change of the focus
// window, for at most `ms`.
void AwaitFocus(const std::function<bool()>& done, int ms) {
    if (done()) return;
    QEventLoop loop;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &loop, [&] {
        if (done()) loop.quit();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// A window of ours hidden a moment ago keeps Qt's focus until the system's word of its
// deactivation arrives (xcb holds it back briefly), and that word closes a popup opened in
// the meantime; it is waited for first.
void AwaitStaleFocus() {
    AwaitFocus([] {
        QWindow* focus = QGuiApplication::focusWindow();
        return !focus || focus->isVisible();
    }, 500);
}
}  // namespace

int LinuxPlatform::TrackPopupMenu(const std::vector<plat::MenuEntry>& entries, plat::Point at) {
    AwaitStaleFocus();
    if (!popup_) popup_ = std::make_unique<MenuMirror>();
    popup_->Update(entries);
    // The actions (and their icons) are kept; the window showing them is made for each opening, since Qt leaves
    // a little behind at every activation of a window that lives on.
    QMenu menu;
    menu.addActions(popup_->Menu().actions());
    // With no window of its own to hang from, a Wayland menu is a window: one of a fixed size floats (sway)
    // instead of filling a tile.
    if (QGuiApplication::platformName() == "wayland") menu.setFixedSize(menu.sizeHint());
    return popup_->IndexOf(menu.exec(QPoint(at.x, at.y)));
}

// ---- input and output ----

plat::Point LinuxPlatform::GetCursorPos() { return FromDevice(desktop_->Cursor()); }
void LinuxPlatform::SetCursorPos(plat::Point p) { desktop_->Warp(ToDevice(p)); }
void LinuxPlatform::InjectKey(uint8_t key, plat::KeyAction action) { desktop_->Key(key, action); }

bool LinuxPlatform::ShellOpen(uint64_t, const std::string&, const std::string& file) { return OpenOrRun(file); }

void LinuxPlatform::PlaySound(const std::string& name, plat::SoundMode) {
    // A bare name is looked for beside the program, then where an installed program keeps its
    // data (bin/../share/kestrune), then in the working folder.
    std::string path = name;
    if (name.find('/') == std::string::npos) {
        std::string exe = ExeName();
        std::string dir = exe.substr(0, exe.find_last_of('/') + 1);
        std::string beside = dir + name, shared = dir + "../share/kestrune/" + name;
        path = files_.Exists(beside) ? beside : files_.Exists(shared) ? shared : name;
    }
    if (!files_.Exists(path)) {
        Trace("sound " + name + ": missing");
        return;
    }
    sound_->Play(path);
}

std::optional<uint8_t> LinuxPlatform::ACLineStatus() { return power_->LineStatus(); }

plat::Point LinuxPlatform::ScreenSize() {
    QRect g = QGuiApplication::primaryScreen()->geometry();
    return {g.width(), g.height()};
}

namespace {
// Qt gives every top-level window an opacity; there is no library to load, so the
// "function" is a token that says the feature is there.
class QtOpacity final : public plat::OpacityLibraryPeer {
public:
    uint64_t OpacityFunction() override { return 1; }
};
}  // namespace

std::unique_ptr<plat::ToolTipPeer> LinuxPlatform::CreateToolTip(uint64_t control, const std::string& text) {
    QWidget* widget = WidgetOf(control, "a tool tip");
    if (!widget) return nullptr;
    return std::make_unique<LinuxToolTip>(widget, text);
}

plat::FrameInsets LinuxPlatform::FrameOf(const plat::WindowFrame& frame) {
    // The window manager draws the frame (none without one).
    return LinuxWindow::FrameFor(registry_, *desktop_, frame);
}

std::unique_ptr<plat::OpacityLibraryPeer> LinuxPlatform::LoadOpacityLibrary() {
    return std::make_unique<QtOpacity>();
}

bool LinuxPlatform::IsWindow(uint64_t window) { return registry_.Window(window) != nullptr; }

void LinuxPlatform::SetLayeredStyle(uint64_t window, bool on) {
    if (LinuxWindow* w = registry_.Window(window)) w->SetLayered(on);
}

void LinuxPlatform::SetWindowAlpha(uint64_t function, uint64_t window, uint8_t alpha) {
    if (!function) return;
    if (LinuxWindow* w = registry_.Window(window)) w->SetAlpha(alpha);
}

namespace {
// A box the user must answer: over the program's active window, which may itself stay on top,
// so that the window manager never stacks the box out of sight beneath it.
void ShowBox(QMessageBox::Icon icon, const std::string& caption, const std::string& text) {
    QWidget* owner = QApplication::activeWindow();
    QMessageBox box(icon, ToQString(caption), ToQString(text), QMessageBox::Ok, owner);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    Trace("box " + caption + ": " + text);
    box.exec();
    // The owner gets the focus back inside the call, as a system box gives it: its activation
    // then counts as part of the box, not as the user coming back to the window.
    if (!owner || !owner->isVisible()) return;
    owner->activateWindow();
    QPointer<QWidget> back = owner;
    AwaitFocus([&back] { return !back || back->isActiveWindow(); }, 500);
}
}  // namespace

void LinuxPlatform::ShowMessage(const std::string& caption, const std::string& text) {
    ShowBox(QMessageBox::Information, caption, text);
}

void LinuxPlatform::ShowErrorBox(const std::string& caption, const std::string& text) {
    ShowBox(QMessageBox::Critical, caption, text);
}

// ---- the system's rules for the program's files ----

std::string LinuxPlatform::SettingsFile(const std::string& fileName) {
    // File names on Linux are lower case; beside the program when it is used from a folder of
    // its own (the file is there), else in the user's configuration folder.
    std::string name = fileName;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::string exe = ExeName();
    std::string beside = exe.substr(0, exe.find_last_of('/') + 1) + name;
    if (files_.Exists(beside)) return beside;
    std::string config;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/') config = x;
    else config = std::string(std::getenv("HOME") ? std::getenv("HOME") : "") + "/.config";
    return config + "/" + name.substr(0, name.find('.')) + "/" + name;
}

// The XDG rule: the first of the system's configuration folders (XDG_CONFIG_DIRS, most important
// first, by default /etc/xdg) that holds the program's file.
std::string LinuxPlatform::SettingsDefaults(const std::string& settingsFile) {
    std::string name = settingsFile.substr(settingsFile.find_last_of('/') + 1);
    std::string sub = name.substr(0, name.find('.')) + "/" + name;
    const char* x = std::getenv("XDG_CONFIG_DIRS");
    std::string dirs = x && *x ? x : "/etc/xdg";
    for (size_t at = 0; at <= dirs.size();) {
        size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(at, end - at);
        at = end + 1;
        // Relative entries are ignored, as the rule says.
        if (dir.empty() || dir[0] != '/') continue;
        if (dir.back() != '/') dir += '/';
        if (files_.Exists(dir + sub)) return dir + sub;
    }
    return "";
}

std::string LinuxPlatform::DefaultSaverPath() { return "xdg-screensaver activate"; }

// The older choice blanks the screen, as the old blank-screen saver did, with the X server's
// own saver; the newer one starts the desktop's screen saver, as the default entry does.
std::array<std::string, 2> LinuxPlatform::SaverPresets() { return {"xset s activate", DefaultSaverPath()}; }

void LinuxPlatform::SetRequestHandler(std::function<void(plat::Request)> onRequest) {
    onRequest_ = std::move(onRequest);
    // After the start-up, so that a refused instance leaves before it would run it.
    if (first_) queue_.Post(plat::MessageKind::Other, requestId_, uint64_t(*first_));
    first_.reset();
}

// Any command or file; a blank entry or one from Windows (a drive letter) is replaced.
bool LinuxPlatform::IsSaverPath(const std::string& text) {
    return text.find_first_not_of(" \t") != std::string::npos && text.find(":\\") == std::string::npos;
}

}  // namespace kes::lnx
