// Win32Canvas.cpp - GDI drawing for controls without a window, and the window under a point.
#include "platform/win32/Win32Canvas.h"

#include <vector>

#include "platform/win32/Win32Pictures.h"
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Win32Text.h"

namespace kes::win32 {

Win32Canvas::Win32Canvas(HWND hwnd, const plat::Rect& area) : dc_(hwnd), area_(area) {
    HDC dc = dc_.Get();
    if (!dc) return;
    saved_ = ::SaveDC(dc);
    ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    ::SetViewportOrgEx(dc, area.left, area.top, nullptr);
}

Win32Canvas::~Win32Canvas() {
    if (dc_.Get() && saved_) ::RestoreDC(dc_.Get(), saved_);
}

void Win32Canvas::FillRect(const plat::Rect& r, plat::Color c) {
    if (!dc_.Get()) return;
    OwnedBrush brush(::CreateSolidBrush(ToColorRef(c)));
    RECT rc{r.left, r.top, r.right, r.bottom};
    ::FillRect(dc_.Get(), &rc, brush.Get());
}

void Win32Canvas::Line(plat::Point from, plat::Point to, plat::Color c) {
    if (!dc_.Get()) return;
    OwnedPen pen(::CreatePen(PS_SOLID, 1, ToColorRef(c)));
    Selection use(dc_.Get(), pen.Get());
    ::MoveToEx(dc_.Get(), from.x, from.y, nullptr);
    ::LineTo(dc_.Get(), to.x, to.y);  // leaves out the end point
}

plat::Point Win32Canvas::TextExtent(const plat::FontDesc& font, const std::string& text) {
    if (!dc_.Get()) return {};
    OwnedFont f = MakeFont(font);
    Selection use(dc_.Get(), f.Get());
    SIZE size{};
    const std::wstring wide = Wide(text);
    ::GetTextExtentPoint32W(dc_.Get(), wide.c_str(), int(wide.size()), &size);
    return {size.cx, size.cy};
}

void Win32Canvas::TextOut(int x, int y, const std::string& text, const plat::FontDesc& font,
                          plat::Color background) {
    if (!dc_.Get()) return;
    HDC dc = dc_.Get();
    OwnedFont f = MakeFont(font);
    Selection use(dc, f.Get());
    ::SetTextColor(dc, ToColorRef(font.color));
    ::SetBkColor(dc, ToColorRef(background));
    ::SetBkMode(dc, OPAQUE);
    const std::wstring wide = Wide(text);
    ::TextOutW(dc, x, y, wide.c_str(), int(wide.size()));
}

void Win32Canvas::CopyPicture(const plat::Rect& to, const plat::Picture& picture,
                              const plat::Rect& from, plat::Color key, plat::Color keyFill) {
    if (!dc_.Get() || picture.Empty() || to.Width() <= 0 || to.Height() <= 0) return;
    // The key colour is swapped for the fill in a copy; the system then stretches the copy.
    const COLORREF fill = ToColorRef(keyFill);
    std::vector<uint32_t> bits(picture.pixels.size());
    for (size_t i = 0; i < bits.size(); ++i) {
        plat::Color c = picture.pixels[i];
        COLORREF rgb = c == key ? fill : ToColorRef(c);
        bits[i] = (GetRValue(rgb) << 16) | (GetGValue(rgb) << 8) | GetBValue(rgb);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ::SetStretchBltMode(dc_.Get(), COLORONCOLOR);
    ::StretchDIBits(dc_.Get(), to.left, to.top, to.Width(), to.Height(), from.left, from.top,
                    from.Width(), from.Height(), bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

plat::Color Win32Canvas::Pixel(plat::Point p) {
    if (!dc_.Get()) return plat::kClear;
    COLORREF c = ::GetPixel(dc_.Get(), p.x, p.y);
    return c == CLR_INVALID ? plat::kClear : plat::Color(c);
}

void Win32Canvas::SetPixel(plat::Point p, plat::Color c) {
    if (dc_.Get()) ::SetPixelV(dc_.Get(), p.x, p.y, ToColorRef(c));
}

// ---- the platform's share ----

uint64_t Win32Platform::WindowFromPoint(plat::Point screen) {
    return reinterpret_cast<uintptr_t>(::WindowFromPoint(POINT{screen.x, screen.y}));
}

uint64_t Win32Platform::FocusedWindow() {
    HWND focus = ::GetFocus();
    // The edit inside a combo box counts as the combo box.
    wchar_t cls[16]{};
    if (HWND parent = ::GetParent(focus);
        parent && ::GetClassNameW(parent, cls, 16) && ::lstrcmpiW(cls, L"ComboBox") == 0)
        focus = parent;
    return reinterpret_cast<uintptr_t>(focus);
}

std::unique_ptr<plat::CanvasPeer> Win32Platform::CreateCanvas(uint64_t window, const plat::Rect& area) {
    HWND hwnd = reinterpret_cast<HWND>(uintptr_t(window));
    if (!::IsWindow(hwnd)) return nullptr;
    return std::make_unique<Win32Canvas>(hwnd, area);
}

}  // namespace kes::win32
