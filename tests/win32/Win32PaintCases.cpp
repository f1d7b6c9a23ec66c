// Win32PaintCases.cpp - the Windows backend's own cases on what reaches the screen: controls'
// backgrounds and text colours, panel edges, system colours, fonts, and which control covers which.
#include <cstdio>
#include <memory>
#include <string>

#include "Win32Cases.h"
#include "platform/win32/Win32Pictures.h"

namespace kes::win32::selftest {

namespace {

using K = plat::ControlKind;

// Background everywhere outside the text; the text in the font's colour.
void ControlBackgroundsAndText(Win32Platform& p, Reporter& r, plat::WindowPeer& form) {
    const plat::Color navy = plat::Rgb(0, 0, 128);
    HWND form_hwnd = AsHwnd(form.Handle());

    struct Look {
        K kind;
        plat::Rect bounds;
        const char* text;
        plat::Point background;  // a point outside the text
    };
    const Look looks[] = {
        {K::Label, {8, 3, 273, 29}, "Two lines:\r\nthe second", {200, 20}},
        {K::Panel, {8, 40, 120, 62}, "Panel1", {3, 3}},
        {K::CheckBox, {8, 70, 257, 87}, "Take program out of standby", {240, 8}},
        {K::RadioButton, {8, 90, 120, 107}, "Navy", {100, 8}},
        {K::Button, {8, 110, 82, 125}, "Hide", {1, 1}},
    };
    for (const Look& l : looks) {
        plat::ControlDesc d = ControlOf(l.kind, l.bounds, l.text);
        d.color = plat::Rgb(224, 208, 168);
        d.font.color = navy;
        d.flat = true;
        auto c = p.CreateControl(form.Handle(), d, {});
        HWND h = Hwnd(*c);
        Repaint(form_hwnd);
        COLORREF back = PixelAt(h, l.background.x, l.background.y);
        int ink = CountPixels(h, ToColorRef(navy));
        bool ok = back == ToColorRef(d.color) && ink > 5;
        if (!ok) std::printf("  %s: background %06lx, %d text pixels\n", l.text, back, ink);
        KES_EXPECT(r, ok);
        if (l.kind == K::Label) {
            // Both lines drawn: text in the upper and the lower half.
            int upper = 0, lower = 0;
            HDC dc = ::GetDC(h);
            for (int y = 0; y < l.bounds.Height(); ++y)
                for (int x = 0; x < 80; ++x)
                    if (::GetPixel(dc, x, y) == ToColorRef(navy)) ++(y < l.bounds.Height() / 2 ? upper : lower);
            ::ReleaseDC(h, dc);
            KES_EXPECT(r, upper > 5 && lower > 5);
        }
        // A new colour shows at once.
        c->SetColor(plat::Rgb(10, 20, 30));
        Repaint(form_hwnd);
        KES_EXPECT(r, PixelAt(h, l.background.x, l.background.y) == RGB(10, 20, 30));
    }
}

// Panel edges: one pixel, light above and left when raised, dark when lowered.
void PanelEdges(Win32Platform& p, Reporter& r, plat::WindowPeer& form) {
    HWND form_hwnd = AsHwnd(form.Handle());

    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT), dark = ::GetSysColor(COLOR_BTNSHADOW);
    struct Edge {
        int bevel;
        COLORREF top_left, bottom_right;
    };
    const COLORREF fill = RGB(192, 176, 144);
    const Edge edges[] = {{0, fill, fill}, {1, dark, light}, {2, light, dark}};
    for (const Edge& e : edges) {
        plat::ControlDesc d = ControlOf(K::Panel, {8, 140, 275, 142});  // a separator line
        d.color = plat::Rgb(192, 176, 144);
        d.bevel = plat::Bevel(e.bevel);
        auto c = p.CreateControl(form.Handle(), d, {});
        Repaint(form_hwnd);
        HWND h = Hwnd(*c);
        bool ok = PixelAt(h, 5, 0) == e.top_left && PixelAt(h, 5, 1) == e.bottom_right;
        if (!ok) std::printf("  bevel %d: %06lx %06lx\n", e.bevel, PixelAt(h, 5, 0), PixelAt(h, 5, 1));
        KES_EXPECT(r, ok);
    }
}

// A system colour is the system's current value of it.
void SystemColourIsTheSystems(Win32Platform& p, Reporter& r, plat::WindowPeer& form) {
    HWND form_hwnd = AsHwnd(form.Handle());

    plat::ControlDesc d = ControlOf(K::Panel, {8, 150, 60, 170});
    d.color = 0x8000000F;
    auto c = p.CreateControl(form.Handle(), d, {});
    Repaint(form_hwnd);
    KES_EXPECT(r, PixelAt(Hwnd(*c), 10, 10) == ::GetSysColor(COLOR_BTNFACE));
}

// Fonts: as described; a new font replaces the old one, which is then freed.
void FontsAsDescribedAndFreed(Win32Platform& p, Reporter& r, plat::WindowPeer& form) {
    plat::ControlDesc d = ControlOf(K::CheckBox, {8, 180, 200, 197}, "Font");
    d.font.name = "Arial";
    d.font.height = -13;
    d.font.bold = true;
    auto c = p.CreateControl(form.Handle(), d, {});
    HWND h = Hwnd(*c);
    LOGFONTA lf = FontOf(h);
    KES_EXPECT(r, lf.lfHeight == -13 && lf.lfWeight == FW_BOLD && !lf.lfItalic &&
                  std::string(lf.lfFaceName) == "Arial");
    auto first = reinterpret_cast<HFONT>(::SendMessageA(h, WM_GETFONT, 0, 0));
    c->SetFont({"MS Sans Serif", -11, 0, false, true, true});
    lf = FontOf(h);
    KES_EXPECT(r, lf.lfHeight == -11 && lf.lfWeight == FW_NORMAL && lf.lfItalic && lf.lfUnderline &&
                  std::string(lf.lfFaceName) == "MS Sans Serif");
    KES_EXPECT(r, ::GetObjectType(first) == 0);
}

// A control made later covers the ones it overlaps, on the screen and for the mouse.
void LaterControlCoversEarlier(Win32Platform& p, Reporter& r, plat::WindowPeer& form) {
    HWND form_hwnd = AsHwnd(form.Handle());

    auto radio = p.CreateControl(form.Handle(), ControlOf(K::RadioButton, {8, 200, 100, 217}, "Gray"), {});
    plat::ControlDesc d = ControlOf(K::Panel, {0, 195, 150, 225});
    d.color = plat::Rgb(0, 0, 128);
    auto cover = p.CreateControl(form.Handle(), d, {});
    Repaint(form_hwnd);
    POINT inside{20, 208};
    KES_EXPECT(r, ::ChildWindowFromPointEx(form_hwnd, inside, CWP_SKIPINVISIBLE) == Hwnd(*cover));
    KES_EXPECT(r, CountPixels(Hwnd(*cover), RGB(0, 0, 128)) == 150 * 30);
    cover->SetVisible(false);
    KES_EXPECT(r, ::ChildWindowFromPointEx(form_hwnd, inside, CWP_SKIPINVISIBLE) == Hwnd(*radio));
}

// On one form: under Wine on a bare X server each window shown costs two seconds.
void ControlLooks(plat::Platform& platform, Host&, Reporter& r) {
    Win32Platform& p = Win32(platform);
    auto form = p.CreateWindow(TestForm("Looks selftest", plat::Rgb(224, 200, 120)), {});
    form->Show();
    ControlBackgroundsAndText(p, r, *form);
    PanelEdges(p, r, *form);
    SystemColourIsTheSystems(p, r, *form);
    FontsAsDescribedAndFreed(p, r, *form);
    LaterControlCoversEarlier(p, r, *form);
}

}  // namespace

std::vector<Case> PaintCases() {
    return {{"control_looks", ControlLooks}};
}

}  // namespace kes::win32::selftest
