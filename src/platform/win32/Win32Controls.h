// Win32Controls.h - the native controls other than the edit on Windows.
#pragma once

#include "platform/platform.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Win32WindowProc.h"

namespace kes::win32 {

// One peer per control. Labels and panels are windows of our own classes; the other kinds
// are the system's controls, subclassed so the peer learns when the system destroys them.
class Win32Control final : public plat::ControlPeer {
public:
    Win32Control(Win32Platform& platform, HWND parent, const plat::ControlDesc& desc,
                 plat::ControlEvents events);
    ~Win32Control() override;
    Win32Control(const Win32Control&) = delete;
    Win32Control& operator=(const Win32Control&) = delete;

    uint64_t Handle() const override { return reinterpret_cast<uintptr_t>(hwnd_.Get()); }
    void SetText(const std::string& text) override;
    void SetChecked(bool on) override;
    void SetItems(const std::vector<std::string>& items) override;
    void SetScroll(int min, int max, int position) override;
    void SetBounds(const plat::Rect& inParent) override;
    void SetVisible(bool on) override;
    void SetEnabled(bool on) override;
    void SetColor(plat::Color background) override;
    void SetFont(const plat::FontDesc& font) override;
    void Focus() override;

    HWND Hwnd() const { return hwnd_.Get(); }
    plat::ControlKind Kind() const { return kind_; }

    // The peer behind a child window, or null when the child is something else.
    static Win32Control* FromHandle(HWND child);
    // What a container (form or panel) receives for its child controls (the edit too): notifications,
    // scrolling, colours and owner drawing. True when the message was a control's and
    // `result` holds the answer.
    static bool RouteFromParent(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

    // For WindowProc: the procedure of the label and panel classes, and the subclass of
    // the others.
    void Adopt(HWND hwnd) { hwnd_.Reset(hwnd); }
    LRESULT Forget(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);

private:
    LRESULT CallNative(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT OnFlatButtonMessage(UINT msg, WPARAM wp, LPARAM lp);
    void Unhook();
    void Paint(HDC dc);
    void DrawFlatButton(const DRAWITEMSTRUCT& item);
    void OnCommand(UINT code);
    void OnScroll(UINT code, int thumb);
    HBRUSH OnColor(HDC dc);
    int ListHeight() const;

    plat::ControlKind kind_;
    plat::ControlEvents events_;
    plat::Color textColor_;
    plat::Color backgroundColor_;
    bool flat_ = false;
    plat::Bevel bevel_ = plat::Bevel::None;
    int min_ = 0, max_ = 0, position_ = 0;
    plat::Rect bounds_;
    int quiet_ = 0;     // changes made through the peer: their notifications are not the user's
    bool hot_ = false;       // the mouse is over a flat button
    bool pressing_ = false;  // a flat button follows a press of its own
    // Declared before the window, so the window goes first and never holds a deleted font.
    OwnedBrush background_;
    OwnedFont font_;
    OwnedWindow hwnd_;
    WNDPROC native_ = nullptr;  // the system control's own procedure; null for our classes
};

// A control's hint in the system's tooltip window, which follows the mouse over the control.
class Win32ToolTip final : public plat::ToolTipPeer {
public:
    Win32ToolTip(Win32Platform& platform, HWND control, const std::string& text);
    ~Win32ToolTip() override;
    void SetText(const std::string& text) override;
    HWND Hwnd() const { return tip_.Get(); }

private:
    HWND control_;
    OwnedWindow tip_;
};

}  // namespace kes::win32
