// LinuxX11.cpp - Xlib and XTest behind XConnection; the one file that sees X11 headers.
#include "platform/linux/LinuxX11.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace kes::lnx {

namespace {

// The program's key codes onto keysyms, for hotkeys. Codes without one cannot be grabbed.
KeySym KeySymOf(uint8_t vk) {
    if (vk >= 'A' && vk <= 'Z') return XK_a + (vk - 'A');
    if (vk >= '0' && vk <= '9') return XK_0 + (vk - '0');
    if (vk >= 0x70 && vk <= 0x87) return XK_F1 + (vk - 0x70);
    if (vk >= 0x60 && vk <= 0x69) return XK_KP_0 + (vk - 0x60);
    switch (vk) {
        case 0x08: return XK_BackSpace;
        case 0x09: return XK_Tab;
        case 0x0D: return XK_Return;
        case 0x10: return XK_Shift_L;
        case 0x11: return XK_Control_L;
        case 0x12: return XK_Alt_L;
        case 0x13: return XK_Pause;
        case 0x1B: return XK_Escape;
        case 0x20: return XK_space;
        case 0x21: return XK_Prior;
        case 0x22: return XK_Next;
        case 0x23: return XK_End;
        case 0x24: return XK_Home;
        case 0x25: return XK_Left;
        case 0x26: return XK_Up;
        case 0x27: return XK_Right;
        case 0x28: return XK_Down;
        case 0x2D: return XK_Insert;
        case 0x2E: return XK_Delete;
        case 0x6A: return XK_KP_Multiply;
        case 0x6B: return XK_KP_Add;
        case 0x6D: return XK_KP_Subtract;
        case 0x6E: return XK_KP_Decimal;
        case 0x6F: return XK_KP_Divide;
        case 0x91: return XK_Scroll_Lock;
        default: return NoSymbol;
    }
}

// Set by the error handler while a grab is checked.
bool g_accessRefused = false;

int CatchAccess(Display*, XErrorEvent* e) {
    if (e->error_code == BadAccess) g_accessRefused = true;
    return 0;
}

int IgnoreError(Display*, XErrorEvent*) { return 0; }

class XlibConnection final : public XConnection {
public:
    explicit XlibConnection(Display* d) : dpy_(d), root_(DefaultRootWindow(d)) {
        // Held keys then repeat as presses only, so one hold is one hotkey press.
        Bool supported = False;
        XkbSetDetectableAutoRepeat(dpy_, True, &supported);
        FindModifiers();
        spare_ = FindSpareKeycode();
        XSelectInput(dpy_, root_, KeyPressMask | KeyReleaseMask);
        XFlush(dpy_);
    }
    ~XlibConnection() override { XCloseDisplay(dpy_); }

    int Fd() const override { return ConnectionNumber(dpy_); }

    void Process() override {
        while (XPending(dpy_)) {
            XEvent e;
            XNextEvent(dpy_, &e);
            if (e.type == KeyPress) {
                unsigned mods = e.xkey.state & (ShiftMask | ControlMask | Mod1Mask);
                auto it = grabs_.find({e.xkey.keycode, mods});
                if (it == grabs_.end()) continue;
                // A held key repeats its press: only the first one counts.
                if (!held_.insert(e.xkey.keycode).second) continue;
                if (onHotKey) onHotKey(it->second);
            } else if (e.type == KeyRelease) {
                held_.erase(e.xkey.keycode);
            }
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
        int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(IgnoreError);
        Window child;
        int x = 0, y = 0;
        // A request with a reply: a window gone meanwhile has reported its error on return.
        Bool ok = XTranslateCoordinates(dpy_, Window(window), root_, 0, 0, &x, &y, &child);
        XSetErrorHandler(previous);
        if (!ok) return false;
        out = {x, y};
        return true;
    }

    bool WaitMapped(uint64_t window, int ms) override {
        int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(IgnoreError);
        bool mapped = false;
        for (int waited = 0;; waited += 5) {
            XWindowAttributes a{};
            if (XGetWindowAttributes(dpy_, Window(window), &a) && a.map_state == IsViewable) {
                mapped = true;
                break;
            }
            if (waited >= ms) break;
            usleep(5000);
        }
        XSetErrorHandler(previous);
        return mapped;
    }

    bool RequestFrame(uint64_t window, int ms, plat::FrameInsets& out) override {
        Atom request = XInternAtom(dpy_, "_NET_REQUEST_FRAME_EXTENTS", False);
        Atom extents = XInternAtom(dpy_, "_NET_FRAME_EXTENTS", False);
        if (!window || !Supported(request)) return false;
        int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(IgnoreError);
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = Window(window);
        e.xclient.message_type = request;
        e.xclient.format = 32;
        XSendEvent(dpy_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush(dpy_);
        bool answered = false;
        for (int waited = 0; !answered; waited += 2) {
            Atom type = 0;
            int format = 0;
            unsigned long n = 0, left = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(dpy_, Window(window), extents, 0, 4, False, XA_CARDINAL, &type, &format, &n,
                                   &left, &data) == Success &&
                data && format == 32 && n == 4) {
                const long* v = reinterpret_cast<const long*>(data);  // left, right, top, bottom
                out = {int32_t(v[0]), int32_t(v[2]), int32_t(v[1]), int32_t(v[3])};
                answered = true;
            }
            if (data) XFree(data);
            if (answered || waited >= ms) break;
            usleep(2000);
        }
        XSetErrorHandler(previous);
        return answered;
    }

    void Warp(plat::Point p) override {
        XWarpPointer(dpy_, 0, root_, 0, 0, 0, 0, p.x, p.y);
        XFlush(dpy_);
    }

    void Key(uint8_t vk, plat::KeyAction action) override {
        // The keep-awake key must only reset the idle timer: several of its codes have no
        // keysym and one is the sleep key, so every code but Alt and Tab goes out as a
        // keycode with nothing bound to it, which focused programs ignore.
        unsigned code = spare_;
        if (vk == plat::key::kAlt || vk == plat::key::kTab) code = XKeysymToKeycode(dpy_, KeySymOf(vk));
        if (code == 0) {
            XResetScreenSaver(dpy_);
            XFlush(dpy_);
            return;
        }
        XTestFakeKeyEvent(dpy_, code, action == plat::KeyAction::Press, 0);
        XSync(dpy_, False);
        // A window manager misses a switch whose events come back to back.
        if (code != spare_) usleep(20000);
    }

    bool Grab(uint64_t receiver, plat::Modifiers mods, uint8_t vk) override {
        Ungrab(receiver);
        KeySym sym = KeySymOf(vk);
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
    // Whether the window manager lists this atom among the requests it answers.
    bool Supported(Atom what) {
        Atom supported = XInternAtom(dpy_, "_NET_SUPPORTED", False);
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, left = 0;
        unsigned char* data = nullptr;
        bool found = false;
        if (XGetWindowProperty(dpy_, root_, supported, 0, 4096, False, XA_ATOM, &type, &format, &n, &left, &data) ==
                Success &&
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
    unsigned numLock_ = Mod2Mask;
    unsigned spare_ = 0;
    std::map<std::pair<unsigned, unsigned>, uint64_t> grabs_;  // (keycode, modifiers) -> receiver
    std::set<unsigned> held_;
};

}  // namespace

std::unique_ptr<XConnection> XConnection::Open(std::string& error) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        const char* name = XDisplayName(nullptr);
        error = std::string("cannot open the X display \"") + (name ? name : "") + "\"";
        return nullptr;
    }
    int ev, er, maj, min;
    if (!XTestQueryExtension(d, &ev, &er, &maj, &min))
        std::fprintf(stderr, "kestrune: the X server has no XTEST; injected keys are lost\n");
    return std::make_unique<XlibConnection>(d);
}

}  // namespace kes::lnx
