// X11Connection.cpp - Xlib, XTest and Xinerama behind DesktopConnection; the one file with Xlib's headers.
#include "platform/linux/x11/X11Connection.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xinerama.h>
#include <X11/keysym.h>
#include <poll.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <set>
#include <vector>

#include "platform/linux/LinuxKeys.h"
#include "platform/linux/LinuxReport.h"

namespace kes::lnx {

namespace {

using Clock = std::chrono::steady_clock;

// Set by the error handler while a grab is checked.
bool g_accessRefused = false;

int CatchAccess(Display*, XErrorEvent* e) {
    if (e->error_code == BadAccess) g_accessRefused = true;
    return 0;
}

int IgnoreError(Display*, XErrorEvent*) { return 0; }

// While it lives, errors pass unseen: the requests go to a window that may be gone meanwhile.
// Its end waits for their answers, so that none comes back to the default handler, which ends
// the process.
class ErrorsIgnored {
public:
    explicit ErrorsIgnored(Display* d) : dpy_(d), previous_(XSetErrorHandler(IgnoreError)) {}
    ~ErrorsIgnored() {
        XSync(dpy_, False);
        XSetErrorHandler(previous_);
    }
    ErrorsIgnored(const ErrorsIgnored&) = delete;
    ErrorsIgnored& operator=(const ErrorsIgnored&) = delete;

private:
    Display* dpy_;
    int (*previous_)(Display*, XErrorEvent*);
};

class XlibConnection final : public DesktopConnection {
public:
    explicit XlibConnection(Display* d) : dpy_(d), root_(DefaultRootWindow(d)) {
        // Held keys then repeat as presses only, so one hold is one hotkey press.
        Bool supported = False;
        XkbSetDetectableAutoRepeat(dpy_, True, &supported);
        FindModifiers();
        spare_ = FindSpareKeycode();
        netSupported_ = XInternAtom(dpy_, "_NET_SUPPORTED", False);
        requestFrame_ = XInternAtom(dpy_, "_NET_REQUEST_FRAME_EXTENTS", False);
        frameExtents_ = XInternAtom(dpy_, "_NET_FRAME_EXTENTS", False);
        fullScreen_ = XInternAtom(dpy_, "_NET_WM_STATE_FULLSCREEN", False);
        fullScreenMonitors_ = XInternAtom(dpy_, "_NET_WM_FULLSCREEN_MONITORS", False);
        // Never mapped: the window manager's answers about it tell when it has read what came before.
        marker_ = XCreateSimpleWindow(dpy_, root_, 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(dpy_, marker_, PropertyChangeMask);
        XSelectInput(dpy_, root_, KeyPressMask | KeyReleaseMask);
        XFlush(dpy_);
    }
    ~XlibConnection() override {
        XDestroyWindow(dpy_, marker_);
        XCloseDisplay(dpy_);
    }

    int Fd() const override { return ConnectionNumber(dpy_); }

    void Process() override {
        while (XPending(dpy_)) {
            XEvent e;
            XNextEvent(dpy_, &e);
            Handle(e);
        }
    }

    plat::Point Cursor() override {
        Window r, c;
        int rx = 0, ry = 0, wx, wy;
        unsigned m;
        XQueryPointer(dpy_, root_, &r, &c, &rx, &ry, &wx, &wy, &m);
        return {rx, ry};
    }

    bool ScreenOrigin(uint64_t window, plat::Point& out) override {
        if (!window) return false;
        ErrorsIgnored errors(dpy_);
        Window child;
        int x = 0, y = 0;
        if (!XTranslateCoordinates(dpy_, Window(window), root_, 0, 0, &x, &y, &child)) return false;
        out = {x, y};
        return true;
    }

    bool WaitMapped(uint64_t window, int ms) override {
        if (!window) return false;
        Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
        Window w = Window(window);
        bool mapped = false;
        {
            ErrorsIgnored errors(dpy_);
            // The window manager maps the window inside its frame, then the frame: the window is
            // on screen when it turns viewable, which a visibility change reports.
            XSelectInput(dpy_, w, StructureNotifyMask | VisibilityChangeMask);
            bool gone = false;
            auto about = [w, &gone](const XEvent& e) {
                if (e.xany.window != w) return false;
                gone = gone || e.type == DestroyNotify;
                return e.type == VisibilityNotify || e.type == MapNotify || e.type == ReparentNotify || gone;
            };
            // Asked after the selection, so no change slips by between the two.
            while (!(mapped = Viewable(w)) && !gone && WaitFor(deadline, about)) {
            }
            XSelectInput(dpy_, w, NoEventMask);
        }
        Process();
        return mapped;
    }

    bool RequestFrame(uint64_t window, int ms, plat::FrameInsets& out) override {
        if (!window || !Supported(requestFrame_)) return false;
        Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
        Window w = Window(window);
        bool answered = false;
        {
            ErrorsIgnored errors(dpy_);
            XSelectInput(dpy_, w, PropertyChangeMask);
            SendFrameRequest(w);
            auto extents = [this, w](const XEvent& e) {
                return e.type == PropertyNotify && e.xproperty.window == w && e.xproperty.atom == frameExtents_;
            };
            while (!(answered = ReadExtents(w, out)) && WaitFor(deadline, extents)) {
            }
            XSelectInput(dpy_, w, NoEventMask);
        }
        Process();
        return answered;
    }

    bool FullScreenAbovePanels() override { return Supported(fullScreen_); }
    bool SpansMonitors() override { return Supported(fullScreenMonitors_); }

    bool SpanMonitors(uint64_t window, int ms) override {
        if (!window) return false;
        // The window manager knows the monitors by their Xinerama numbers; it is told the ones at the four
        // edges of their union.
        int n = 0;
        XineramaScreenInfo* screens = XineramaQueryScreens(dpy_, &n);
        if (!screens) return false;
        if (n < 2) {
            XFree(screens);
            return false;
        }
        int top = 0, bottom = 0, left = 0, right = 0;
        for (int i = 1; i < n; ++i) {
            const XineramaScreenInfo &s = screens[i], &t = screens[top], &b = screens[bottom], &l = screens[left],
                                     &r = screens[right];
            if (s.y_org < t.y_org) top = i;
            if (s.y_org + s.height > b.y_org + b.height) bottom = i;
            if (s.x_org < l.x_org) left = i;
            if (s.x_org + s.width > r.x_org + r.width) right = i;
        }
        plat::Rect all{screens[left].x_org, screens[top].y_org, screens[right].x_org + screens[right].width,
                       screens[bottom].y_org + screens[bottom].height};
        XFree(screens);
        Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
        Window w = Window(window);
        bool covered = false;
        {
            ErrorsIgnored errors(dpy_);
            XSelectInput(dpy_, w, StructureNotifyMask);
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = w;
            e.xclient.message_type = fullScreenMonitors_;
            e.xclient.format = 32;
            e.xclient.data.l[0] = top;
            e.xclient.data.l[1] = bottom;
            e.xclient.data.l[2] = left;
            e.xclient.data.l[3] = right;
            e.xclient.data.l[4] = 1;  // from an ordinary program
            XSendEvent(dpy_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
            bool gone = false;
            auto about = [w, &gone](const XEvent& ev) {
                if (ev.xany.window != w) return false;
                gone = gone || ev.type == DestroyNotify;
                return ev.type == ConfigureNotify || gone;
            };
            while (!(covered = Covers(w, all)) && !gone && WaitFor(deadline, about)) {
            }
            XSelectInput(dpy_, w, NoEventMask);
        }
        Process();
        return covered;
    }

    void Warp(plat::Point p) override {
        XWarpPointer(dpy_, 0, root_, 0, 0, 0, 0, p.x, p.y);
        XFlush(dpy_);
    }

    void Key(uint8_t vk, plat::KeyAction action) override {
        // The keep-awake key must only reset the idle timer: several of its codes have no
        // keysym and one is the sleep key, so every code but Alt and Tab goes out as a
        // keycode with nothing bound to it, which focused programs ignore.
        bool switching = vk == plat::key::kAlt || vk == plat::key::kTab;
        unsigned code = switching ? XKeysymToKeycode(dpy_, KeySymOf(vk)) : spare_;
        if (code == 0) {
            XResetScreenSaver(dpy_);
            XFlush(dpy_);
            return;
        }
        if (switching) AwaitHotKeyRelease(1000);
        XTestFakeKeyEvent(dpy_, code, action == plat::KeyAction::Press, CurrentTime);
        // The window manager takes hold of the keyboard only when it reads the press of Tab; a
        // release of Alt sent before that goes to the focused window, and the switch never
        // ends. So each key waits until the window manager has read it.
        if (switching) AwaitWindowManager(250);
        else XSync(dpy_, False);
    }

    bool Grab(uint64_t receiver, plat::Modifiers mods, uint8_t vk) override {
        Ungrab(receiver);
        unsigned long sym = KeySymOf(vk);
        unsigned code = sym == NoSymbol ? 0 : XKeysymToKeycode(dpy_, sym);
        if (code == 0) return false;
        unsigned m = 0;
        if (plat::Has(mods, plat::Modifiers::Shift)) m |= ShiftMask;
        if (plat::Has(mods, plat::Modifiers::Ctrl)) m |= ControlMask;
        if (plat::Has(mods, plat::Modifiers::Alt)) m |= Mod1Mask;
        if (grabs_.count({code, m})) return false;  // held by another receiver of ours

        // Caps Lock and Num Lock are modifiers to X: grab each combination of them too.
        XSync(dpy_, False);
        g_accessRefused = false;
        auto old = XSetErrorHandler(CatchAccess);
        for (unsigned lock : LockMasks()) XGrabKey(dpy_, code, m | lock, root_, False, GrabModeAsync, GrabModeAsync);
        XSync(dpy_, False);
        bool refused = g_accessRefused;
        if (refused) {
            for (unsigned lock : LockMasks()) XUngrabKey(dpy_, code, m | lock, root_);
            XSync(dpy_, False);
        }
        XSetErrorHandler(old);
        if (refused) return false;
        grabs_[{code, m}] = receiver;
        return true;
    }

    void Ungrab(uint64_t receiver) override {
        for (auto it = grabs_.begin(); it != grabs_.end();) {
            if (it->second != receiver) {
                ++it;
                continue;
            }
            for (unsigned lock : LockMasks()) XUngrabKey(dpy_, it->first.first, it->first.second | lock, root_);
            it = grabs_.erase(it);
        }
        XFlush(dpy_);
    }

private:
    void Handle(const XEvent& e) {
        if (e.type == KeyPress) {
            unsigned mods = e.xkey.state & (ShiftMask | ControlMask | Mod1Mask);
            auto it = grabs_.find({e.xkey.keycode, mods});
            if (it == grabs_.end()) return;
            // A held key repeats its press: only the first one counts.
            if (!held_.insert(e.xkey.keycode).second) return;
            if (auto fn = onHotKey) fn(it->second);
        } else if (e.type == KeyRelease) {
            held_.erase(e.xkey.keycode);
        }
    }

    // Handles events as they come until one that `match` accepts, or until the deadline (false).
    // A hotkey pressed meanwhile is not lost: every event is handled on the way.
    template <class Match>
    bool WaitFor(Clock::time_point deadline, const Match& match) {
        for (;;) {
            bool found = false;
            while (XPending(dpy_)) {  // also sends what waits in the output buffer
                XEvent e;
                XNextEvent(dpy_, &e);
                Handle(e);
                found = match(e) || found;  // every event is offered, even after a match
            }
            if (found) return true;
            auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return false;
            pollfd fd{ConnectionNumber(dpy_), POLLIN, 0};
            if (::poll(&fd, 1, int(left)) < 0 && errno != EINTR) return false;
        }
    }

    bool Viewable(Window w) {
        XWindowAttributes a{};
        return XGetWindowAttributes(dpy_, w, &a) && a.map_state == IsViewable;
    }

    // Whether the window lies exactly on the rectangle, in root coordinates.
    bool Covers(Window w, const plat::Rect& area) {
        Window r, child;
        int x = 0, y = 0, rx = 0, ry = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        if (!XGetGeometry(dpy_, w, &r, &x, &y, &width, &height, &border, &depth)) return false;
        if (!XTranslateCoordinates(dpy_, w, root_, 0, 0, &rx, &ry, &child)) return false;
        return plat::Rect{rx, ry, rx + int(width), ry + int(height)} == area;
    }

    void SendFrameRequest(Window w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = requestFrame_;
        e.xclient.format = 32;
        XSendEvent(dpy_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush(dpy_);
    }

    bool ReadExtents(Window w, plat::FrameInsets& out) {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, left = 0;
        unsigned char* data = nullptr;
        bool read = false;
        if (XGetWindowProperty(dpy_, w, frameExtents_, 0, 4, False, XA_CARDINAL, &type, &format, &n, &left, &data) ==
                Success &&
            data && format == 32 && n == 4) {
            const long* v = reinterpret_cast<const long*>(data);  // left, right, top, bottom
            out = {int32_t(v[0]), int32_t(v[2]), int32_t(v[1]), int32_t(v[3])};
            read = true;
        }
        if (data) XFree(data);
        return read;
    }

    // Returns once the window manager has read every event the server sent it before: it
    // answers a frame request in the order it reads its events. At most `ms`; without a window
    // manager that answers, the server's round trip is all there is to wait for.
    void AwaitWindowManager(int ms) {
        if (!Supported(requestFrame_)) {
            XSync(dpy_, False);
            return;
        }
        Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
        SendFrameRequest(marker_);
        WaitFor(deadline, [this](const XEvent& e) {
            return e.type == PropertyNotify && e.xproperty.window == marker_ && e.xproperty.atom == frameExtents_;
        });
    }

    // Sent from a hotkey's handler, Alt+Tab would come back to us: while the hotkey's own key
    // is down, its grab gives us the whole keyboard and the window manager sees nothing. So
    // the switch waits for that key's release, at most `ms`.
    void AwaitHotKeyRelease(int ms) {
        if (held_.empty()) return;
        Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
        WaitFor(deadline, [this](const XEvent&) { return held_.empty(); });
    }

    // Whether the window manager lists this atom among the requests it answers.
    bool Supported(Atom what) {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, left = 0;
        unsigned char* data = nullptr;
        bool found = false;
        if (XGetWindowProperty(dpy_, root_, netSupported_, 0, 4096, False, XA_ATOM, &type, &format, &n, &left,
                               &data) == Success &&
            data && format == 32) {
            const Atom* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < n && !found; ++i) found = atoms[i] == what;
        }
        if (data) XFree(data);
        return found;
    }

    std::vector<unsigned> LockMasks() const {
        return {0u, unsigned(LockMask), numLock_, numLock_ | LockMask};
    }

    void FindModifiers() {
        KeyCode num = XKeysymToKeycode(dpy_, XK_Num_Lock);
        XModifierKeymap* map = XGetModifierMapping(dpy_);
        if (!map) return;
        for (int mod = 0; mod < 8; ++mod)
            for (int k = 0; k < map->max_keypermod; ++k)
                if (num && map->modifiermap[mod * map->max_keypermod + k] == num) numLock_ = 1u << mod;
        XFreeModifiermap(map);
    }

    // A keycode with no symbol at all: 248 on the usual maps, else the highest free one.
    unsigned FindSpareKeycode() {
        int lo = 0, hi = 0, per = 0;
        XDisplayKeycodes(dpy_, &lo, &hi);
        KeySym* syms = XGetKeyboardMapping(dpy_, KeyCode(lo), hi - lo + 1, &per);
        if (!syms) return 0;
        auto free = [&](int code) {
            for (int i = 0; i < per; ++i)
                if (syms[(code - lo) * per + i] != NoSymbol) return false;
            return true;
        };
        unsigned found = 0;
        if (248 >= lo && 248 <= hi && free(248)) found = 248;
        for (int code = hi; !found && code >= lo; --code)
            if (free(code)) found = unsigned(code);
        XFree(syms);
        return found;
    }

    Display* dpy_;
    Window root_;
    Window marker_ = 0;
    Atom netSupported_ = 0, requestFrame_ = 0, frameExtents_ = 0, fullScreen_ = 0, fullScreenMonitors_ = 0;
    unsigned numLock_ = Mod2Mask;
    unsigned spare_ = 0;
    std::map<std::pair<unsigned, unsigned>, uint64_t> grabs_;  // (keycode, modifiers) -> receiver
    std::set<unsigned> held_;
};

}  // namespace

std::unique_ptr<DesktopConnection> OpenX11Connection(std::string& error) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        const char* name = XDisplayName(nullptr);
        error = std::string("cannot open the X display \"") + (name ? name : "") + "\"";
        return nullptr;
    }
    int ev, er, maj, min;
    if (!XTestQueryExtension(d, &ev, &er, &maj, &min))
        ReportFailure("the X server has no XTEST; injected keys are lost");
    return std::make_unique<XlibConnection>(d);
}

}  // namespace kes::lnx
