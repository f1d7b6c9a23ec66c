// Win32Window.h - top-level windows and the native single-line edit on Windows.
#pragma once

#include "platform/platform.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Win32WindowProc.h"

namespace kes::win32 {

// The system's window styles for a frame.
DWORD FrameStyle(const plat::WindowFrame& frame);
DWORD FrameExStyle(const plat::WindowFrame& frame);

class Win32Window final : public plat::WindowPeer {
public:
    Win32Window(Win32Platform& platform, const plat::WindowDesc& desc, plat::WindowEvents events);
    ~Win32Window() override;

    uint64_t Handle() const override { return reinterpret_cast<uintptr_t>(hwnd_.Get()); }
    void Show() override;
    void Hide() override;
    bool Visible() const override;
    plat::Rect Bounds() const override;
    void SetBounds(const plat::Rect& outer) override;
    plat::Point ClientOrigin() const override;
    void SetTopmost(bool on) override;
    void SetCaption(const std::string& text) override;
    void SetColor(plat::Color c) override;
    void SetFrame(const plat::WindowFrame& frame) override;
    void SetMaximized(bool on) override;
    int Dpi() const override;
    void Invalidate() override;
    void SetMouseCapture(bool on) override;
    void Focus() override;

    HWND Hwnd() const { return hwnd_.Get(); }

    // For WindowProc.
    void Adopt(HWND hwnd) { hwnd_.Reset(hwnd); }
    LRESULT Forget(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);

private:
    void CoverScreen();

    // Position changes made by our own calls are not the user's.
    struct Quiet {
        explicit Quiet(int& n) : n_(n) { ++n_; }
        ~Quiet() { --n_; }
        int& n_;
    };

    Win32Platform& platform_;
    plat::WindowEvents events_;
    OwnedWindow hwnd_;
    OwnedBrush background_;
    OwnedIcon icon_;
    bool maximized_ = false;
    bool covering_ = false;  // placed over the screen as a maximized window
    plat::Rect normal_;      // the bounds to go back to from there
    int quiet_ = 0;
    bool releasing_ = false;  // our own release of the capture is no loss to report
    bool tracking_ = false;   // the system will say when the mouse leaves
};

class Win32Edit final : public plat::EditPeer {
public:
    Win32Edit(Win32Platform& platform, HWND parent, const plat::EditDesc& desc, plat::EditEvents events);
    ~Win32Edit() override;
    uint64_t Handle() const override { return reinterpret_cast<uintptr_t>(hwnd_.Get()); }

    void SetText(const std::string& text) override;
    std::string Text() const override;
    int SelStart() const override;
    int SelLength() const override;
    void SetSel(int start, int length) override;
    void SetBounds(const plat::Rect& inParent) override;
    void SetVisible(bool on) override;
    void Focus() override;
    void SetUnfocusedAlignment(plat::TextAlign alignment) override;
    void Invalidate() override;

    HWND Hwnd() const { return hwnd_.Get(); }

    // The edit peer behind a child window, or null when the child is something else.
    static Win32Edit* FromHandle(HWND child);
    // EN_CHANGE as the parent receives it.
    void OnChangeNotified();

    // For WindowProc.
    void Adopt(HWND) {}
    LRESULT Forget(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);

private:
    LRESULT CallNative(UINT msg, WPARAM wp, LPARAM lp);
    void PaintAligned(HDC dc);
    void Unhook();

    plat::EditEvents events_;
    OwnedFont font_;  // before the window, which must let it go first
    OwnedWindow hwnd_;
    WNDPROC native_ = nullptr;
    plat::TextAlign alignment_ = plat::TextAlign::Left;
    bool hasFocus_ = false;
    bool dropLowHalf_ = false;  // the first half of a typed character was refused
    int settingText_ = 0;
};

}  // namespace kes::win32
