// Win32Cases.h - the Windows backend's own cases (what only its system has words for), by topic,
// and the tools they share for looking at windows and pixels.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Conformance.h"
#include "platform/win32/Win32Platform.h"

namespace kes::win32::selftest {

using conformance::Case;
using conformance::Host;
using conformance::Reporter;

// Run before any other case: nothing may have made a control yet.
std::vector<Case> StartCases();
std::vector<Case> SystemCases();
std::vector<Case> ShellCases();
std::vector<Case> WindowCases();
std::vector<Case> ControlCases();
std::vector<Case> PaintCases();
// Last: they end with the quit request.
std::vector<Case> MessageCases();

// The cases run on this backend alone.
inline Win32Platform& Win32(plat::Platform& p) { return static_cast<Win32Platform&>(p); }

inline HWND AsHwnd(uint64_t h) { return reinterpret_cast<HWND>(uintptr_t(h)); }

inline plat::Picture Solid(plat::Color c, bool clear_corner) {
    plat::Picture pic{16, 16, std::vector<plat::Color>(256, c), {}};
    if (clear_corner) pic.pixels[0] = plat::kClear;
    return pic;
}

struct ControlLog {
    int clicks = 0;
    std::vector<std::string> texts;
    std::vector<int> selects;
    std::vector<int> scrolls;
    std::vector<std::pair<int, plat::Point>> mouse_ups;
    size_t Total() const {
        return size_t(clicks) + texts.size() + selects.size() + scrolls.size() + mouse_ups.size();
    }
};

inline plat::ControlEvents Logging(ControlLog& log) {
    plat::ControlEvents ev;
    ev.onClick = [&log] { ++log.clicks; };
    ev.onUserText = [&log](const std::string& t) { log.texts.push_back(t); };
    ev.onUserSelect = [&log](int i) { log.selects.push_back(i); };
    ev.onUserScroll = [&log](int pos) { log.scrolls.push_back(pos); };
    ev.onMouseUp = [&log](int b, plat::Point pt) { log.mouse_ups.push_back({b, pt}); };
    return ev;
}

inline plat::ControlDesc ControlOf(plat::ControlKind kind, plat::Rect bounds, const std::string& text = "") {
    plat::ControlDesc d;
    d.kind = kind;
    d.bounds = bounds;
    d.text = text;
    return d;
}

inline HWND Hwnd(const plat::ControlPeer& c) { return AsHwnd(c.Handle()); }

inline plat::Rect BoundsInParent(HWND child) {
    RECT r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right, r.bottom};
}

inline std::string ClassOf(HWND hwnd) {
    char name[64] = {};
    ::GetClassNameA(hwnd, name, sizeof name);
    return name;
}

inline std::string TextOf(HWND hwnd) {
    char text[256] = {};
    ::GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

// Paints the window and its children now, so the pixels read next are current.
inline void Repaint(HWND hwnd) {
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

inline COLORREF PixelAt(HWND hwnd, int x, int y) {
    HDC dc = ::GetDC(hwnd);
    COLORREF c = ::GetPixel(dc, x, y);
    ::ReleaseDC(hwnd, dc);
    return c;
}

inline int CountPixels(HWND hwnd, COLORREF wanted) {
    RECT r;
    ::GetClientRect(hwnd, &r);
    HDC dc = ::GetDC(hwnd);
    int n = 0;
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x) n += ::GetPixel(dc, x, y) == wanted;
    ::ReleaseDC(hwnd, dc);
    return n;
}

inline LOGFONTA FontOf(HWND hwnd) {
    LOGFONTA lf{};
    auto font = reinterpret_cast<HFONT>(::SendMessageA(hwnd, WM_GETFONT, 0, 0));
    if (font) ::GetObjectA(font, sizeof lf, &lf);
    return lf;
}

inline plat::WindowDesc TestForm(const char* caption, plat::Color color) {
    plat::WindowDesc d;
    d.caption = caption;
    d.bounds = {100, 100, 400, 450};
    d.color = color;
    return d;
}

}  // namespace kes::win32::selftest
