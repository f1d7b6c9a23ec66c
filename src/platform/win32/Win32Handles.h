// Win32Handles.h - small owners that release a system handle when they go out of scope.
#pragma once

#include <utility>

#include "platform/platform.h"
#include "platform/win32/Win32Api.h"

namespace kes::win32 {

// Owns one handle; Traits says what "no handle" is and how to let it go.
template <typename Traits>
class Owned {
public:
    using Handle = typename Traits::Handle;

    Owned() = default;
    explicit Owned(Handle h) : h_(h) {}
    ~Owned() { Reset(); }
    Owned(Owned&& other) noexcept : h_(other.Release()) {}
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    Handle Get() const { return h_; }
    bool Valid() const { return h_ != Traits::Empty(); }
    explicit operator bool() const { return Valid(); }

    // Gives the handle up without closing it.
    Handle Release() { return std::exchange(h_, Traits::Empty()); }
    void Reset(Handle h = Traits::Empty()) {
        Handle old = std::exchange(h_, h);
        if (old != Traits::Empty()) Traits::Close(old);
    }

private:
    Handle h_ = Traits::Empty();
};

struct WindowTraits {
    using Handle = HWND;
    static HWND Empty() { return nullptr; }
    static void Close(HWND h) { ::DestroyWindow(h); }
};
struct IconTraits {
    using Handle = HICON;
    static HICON Empty() { return nullptr; }
    static void Close(HICON h) { ::DestroyIcon(h); }
};
struct BitmapTraits {
    using Handle = HBITMAP;
    static HBITMAP Empty() { return nullptr; }
    static void Close(HBITMAP h) { ::DeleteObject(h); }
};
struct BrushTraits {
    using Handle = HBRUSH;
    static HBRUSH Empty() { return nullptr; }
    static void Close(HBRUSH h) { ::DeleteObject(h); }
};
struct PenTraits {
    using Handle = HPEN;
    static HPEN Empty() { return nullptr; }
    static void Close(HPEN h) { ::DeleteObject(h); }
};
struct FontTraits {
    using Handle = HFONT;
    static HFONT Empty() { return nullptr; }
    static void Close(HFONT h) { ::DeleteObject(h); }
};
struct MenuTraits {
    using Handle = HMENU;
    static HMENU Empty() { return nullptr; }
    static void Close(HMENU h) { ::DestroyMenu(h); }
};
struct KernelTraits {  // mutexes, threads: null means none
    using Handle = HANDLE;
    static HANDLE Empty() { return nullptr; }
    static void Close(HANDLE h) { ::CloseHandle(h); }
};
struct FileTraits {  // CreateFile reports failure as INVALID_HANDLE_VALUE, not null
    using Handle = HANDLE;
    static HANDLE Empty() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { ::CloseHandle(h); }
};
struct ModuleTraits {
    using Handle = HMODULE;
    static HMODULE Empty() { return nullptr; }
    static void Close(HMODULE h) { ::FreeLibrary(h); }
};
struct MemoryDCTraits {
    using Handle = HDC;
    static HDC Empty() { return nullptr; }
    static void Close(HDC h) { ::DeleteDC(h); }
};

using OwnedWindow = Owned<WindowTraits>;
using OwnedIcon = Owned<IconTraits>;
using OwnedBitmap = Owned<BitmapTraits>;
using OwnedBrush = Owned<BrushTraits>;
using OwnedFont = Owned<FontTraits>;
using OwnedPen = Owned<PenTraits>;
using OwnedMenu = Owned<MenuTraits>;
using OwnedHandle = Owned<KernelTraits>;
using OwnedFile = Owned<FileTraits>;
using OwnedModule = Owned<ModuleTraits>;
using OwnedMemoryDC = Owned<MemoryDCTraits>;

// A system library loaded when one of its functions is first asked for, and held until its
// owner goes. Under Wine every library a process loads costs it memory for the whole run
// (its relocated image, what its start-up makes), so a hidden tray program loads only what
// it uses. A library that cannot be loaded is reported once and not tried again.
class LateLibrary {
public:
    explicit LateLibrary(const wchar_t* name) : name_(name) {}
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    // The function's address, null when the library or the function is missing.
    template <class Fn>
    Fn Function(const char* function) {
        if (!Load()) return nullptr;
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module_.Get(), function)));
    }
    bool Loaded() const { return module_.Valid(); }

private:
    bool Load();

    const wchar_t* name_;
    bool tried_ = false;
    OwnedModule module_;
};

// A window's device context, handed back with ReleaseDC.
class WindowDC {
public:
    explicit WindowDC(HWND hwnd) : hwnd_(hwnd), dc_(::GetDC(hwnd)) {}
    ~WindowDC() {
        if (dc_) ::ReleaseDC(hwnd_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

// BeginPaint .. EndPaint.
class PaintScope {
public:
    explicit PaintScope(HWND hwnd) : hwnd_(hwnd), dc_(::BeginPaint(hwnd, &ps_)) {}
    ~PaintScope() { ::EndPaint(hwnd_, &ps_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
    HDC dc_;
};

// Selects a GDI object into a DC and puts the previous one back.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ obj) : dc_(dc), old_(obj ? ::SelectObject(dc, obj) : nullptr) {}
    ~Selection() {
        if (old_) ::SelectObject(dc_, old_);
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// A registered window class, unregistered with its owner.
class WindowClass {
public:
    WindowClass() = default;
    ~WindowClass() {
        if (atom_) ::UnregisterClassW(Name(), inst_);
    }
    bool Register(const WNDCLASSEXW& wc) {
        inst_ = wc.hInstance;
        atom_ = ::RegisterClassExW(&wc);
        return atom_ != 0;
    }
    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;
    ATOM Atom() const { return atom_; }
    LPCWSTR Name() const { return reinterpret_cast<LPCWSTR>(ULONG_PTR(atom_)); }

private:
    HINSTANCE inst_ = nullptr;
    ATOM atom_ = 0;
};

// Subclassing a system control: our procedure sees its messages first and finds its owner
// in the window's user data. HookWindow returns the control's own procedure, to pass
// messages on to and to put back with UnhookWindow.
inline WNDPROC HookWindow(HWND hwnd, WNDPROC proc, void* owner) {
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    return reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
}

inline void UnhookWindow(HWND hwnd, WNDPROC native) {
    if (!hwnd || !native) return;
    ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(native));
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
}

// The owner of a window hooked with this procedure; null for any other window.
template <class T>
T* HookedOwner(HWND hwnd, WNDPROC proc) {
    if (!hwnd || ::GetWindowLongPtrW(hwnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(proc))
        return nullptr;
    return reinterpret_cast<T*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// A mouse button's release: which button (0 left, 1 right, 2 middle) and where, in the
// window's client coordinates.
inline int MouseUpButton(UINT msg) { return msg == WM_LBUTTONUP ? 0 : msg == WM_RBUTTONUP ? 1 : 2; }
inline plat::Point MousePoint(LPARAM lp) {
    return {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
}

}  // namespace kes::win32
