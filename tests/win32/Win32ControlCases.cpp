// Win32ControlCases.cpp - the Windows backend's own cases on controls: the edit's filter and
// alignment, every kind of control made, changed and used, the scroll bar, the flat button, and
// controls' lifetimes with their brushes and fonts.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Win32Cases.h"
#include "platform/win32/Win32Window.h"

namespace kes::win32::selftest {

namespace {

// Columns of the edit's client area that hold text ink (dark on the light edit background).
std::pair<int, int> InkColumns(HWND edit) {
    RECT r;
    ::GetClientRect(edit, &r);
    HDC dc = ::GetDC(edit);
    int lo = -1, hi = -1;
    for (int x = 0; x < r.right; ++x)
        for (int y = 0; y < r.bottom; ++y) {
            COLORREF c = ::GetPixel(dc, x, y);
            if (c != CLR_INVALID && GetRValue(c) + GetGValue(c) + GetBValue(c) < 300) {
                if (lo < 0) lo = x;
                hi = x;
                break;
            }
        }
    ::ReleaseDC(edit, dc);
    return {lo, hi};
}

void EditFiltersTypingAndAlignsUnfocused(plat::Platform& platform, Host& h, Reporter& r) {
    Win32Platform& p = Win32(platform);
    plat::WindowDesc desc;
    desc.caption = "Edit selftest";
    desc.bounds = {200, 200, 500, 350};
    desc.color = plat::Rgb(192, 192, 192);
    auto w = p.CreateWindow(desc, {});
    w->Show();

    std::vector<uint8_t> chars;
    std::vector<std::string> changes;
    int enters = 0, exits = 0;
    plat::EditEvents ev;
    ev.onChar = [&](uint8_t ch) {
        chars.push_back(ch);
        return (ch >= '0' && ch <= '9') || ch == 8;
    };
    ev.onUserChange = [&](const std::string& t) { changes.push_back(t); };
    ev.onFocusEnter = [&] { ++enters; };
    ev.onFocusExit = [&] { ++exits; };
    plat::EditDesc ed;
    ed.bounds = {10, 10, 130, 31};
    auto e = p.CreateEdit(w->Handle(), ed, ev);
    HWND edit = static_cast<win32::Win32Edit&>(*e).Hwnd();
    KES_EXPECT(r, ::IsWindow(edit) && ::GetParent(edit) == AsHwnd(w->Handle()));

    e->SetText("12");
    e->Focus();
    KES_EXPECT(r, enters == 1);
    e->SetSel(2, 0);
    ::SendMessageA(edit, WM_CHAR, '5', 0);
    KES_EXPECT(r, e->Text() == "125");
    KES_EXPECT(r, changes == (std::vector<std::string>{"125"}));
    ::SendMessageA(edit, WM_CHAR, 'a', 0);  // refused by the filter
    KES_EXPECT(r, e->Text() == "125");
    KES_EXPECT(r, changes.size() == 1);
    KES_EXPECT(r, chars == (std::vector<uint8_t>{'5', 'a'}));
    ::SendMessageA(edit, WM_CHAR, 8, 0);
    KES_EXPECT(r, e->Text() == "12");
    KES_EXPECT(r, changes.size() == 2 && changes.back() == "12");

    // A key press taken from the queue becomes a character on its way through the loop.
    ::PostMessageA(edit, WM_KEYDOWN, '7', 1);
    ::PostMessageA(edit, WM_KEYUP, '7', 0xC0000001);
    PumpUntil(p, h, 1000, [&] { return e->Text() == "127"; });
    KES_EXPECT(r, e->Text() == "127");
    KES_EXPECT(r, !chars.empty() && chars.back() == '7');

    e->SetSel(1, 2);
    KES_EXPECT(r, e->SelStart() == 1);
    KES_EXPECT(r, e->SelLength() == 2);

    // Unfocused, the text is drawn at the chosen side; focused, natively at the left.
    RECT client;
    ::GetClientRect(edit, &client);
    const int width = client.right;
    const int margin = LOWORD(::SendMessageA(edit, EM_GETMARGINS, 0, 0));
    e->SetText("8");
    e->SetSel(0, 0);
    ::SetFocus(AsHwnd(w->Handle()));
    KES_EXPECT(r, exits == 1);
    e->SetUnfocusedAlignment(plat::TextAlign::Right);
    ::UpdateWindow(edit);
    auto [rlo, rhi] = InkColumns(edit);
    const int right_end = width - margin - 2;  // where a right-aligned text ends
    KES_EXPECT(r, rhi < right_end && rhi >= right_end - 8);
    KES_EXPECT(r, rlo > width / 2);
    e->SetUnfocusedAlignment(plat::TextAlign::Center);
    ::UpdateWindow(edit);
    auto [clo, chi] = InkColumns(edit);
    KES_EXPECT(r, clo > width / 2 - 10 && chi < width / 2 + 10);
    e->Focus();
    ::UpdateWindow(edit);
    auto [flo, fhi] = InkColumns(edit);
    KES_EXPECT(r, flo >= 0 && flo < width / 4);
    (void)fhi;

    // The window going first takes the edit with it; the edit peer copes.
    w.reset();
    KES_EXPECT(r, !::IsWindow(edit));
    e.reset();
}

// Every kind, in the form and in a panel: made where asked, changed by code without a single
// event, answering the user's action with its own event, gone with its peer.
void ControlsOfEveryKindMadeChangedAndUsed(plat::Platform& platform, Host&, Reporter& r) {
    Win32Platform& p = Win32(platform);
    using K = plat::ControlKind;
    auto form = p.CreateWindow(TestForm("Controls selftest", plat::Rgb(224, 200, 120)), {});
    form->Show();
    HWND form_hwnd = AsHwnd(form->Handle());
    ControlLog holder_log;
    plat::ControlDesc holder_desc = ControlOf(K::Panel, {10, 150, 270, 330});
    holder_desc.color = plat::Rgb(192, 176, 144);
    auto holder = p.CreateControl(form->Handle(), holder_desc, Logging(holder_log));
    KES_EXPECT(r, ::IsWindow(Hwnd(*holder)) && ::GetParent(Hwnd(*holder)) == form_hwnd);

    struct Kind {
        K kind;
        const char* window_class;
        plat::Rect bounds;
    };
    const Kind kinds[] = {
        {K::Label, "KestruneLabel", {8, 3, 273, 16}},
        {K::Panel, "KestrunePanel", {94, 10, 176, 32}},
        {K::CheckBox, "Button", {8, 40, 257, 57}},
        {K::RadioButton, "Button", {8, 60, 120, 77}},
        {K::ComboBox, "ComboBox", {8, 80, 81, 101}},
        {K::ScrollBar, "ScrollBar", {8, 110, 200, 127}},
        {K::Button, "Button", {8, 130, 82, 145}},
    };
    for (uint64_t parent : {form->Handle(), holder->Handle()}) {
        const bool in_panel = parent == holder->Handle();
        for (const Kind& k : kinds) {
            ControlLog log;
            plat::ControlDesc d = ControlOf(k.kind, k.bounds, "Caption");
            d.items = {"F1", "F2", "F4"};
            d.min = 3, d.max = 70, d.position = 10;
            d.flat = true;
            auto c = p.CreateControl(parent, d, Logging(log));
            HWND h = Hwnd(*c);
            const bool ok_made = ::IsWindow(h) && ::GetParent(h) == AsHwnd(parent) &&
                                 ClassOf(h) == k.window_class && BoundsInParent(h) == k.bounds;
            if (!ok_made)
                std::printf("  %s in %s: class %s, bounds %d,%d,%d,%d\n", k.window_class,
                            in_panel ? "panel" : "form", ClassOf(h).c_str(), BoundsInParent(h).left,
                            BoundsInParent(h).top, BoundsInParent(h).right, BoundsInParent(h).bottom);
            KES_EXPECT(r, ok_made);

            // Changes by code: applied, never reported.
            c->SetText("F2");
            c->SetChecked(true);
            c->SetItems({"F1", "F2", "F4", "F5"});
            c->SetScroll(3, 70, 20);
            c->SetBounds({k.bounds.left + 1, k.bounds.top, k.bounds.right + 1, k.bounds.bottom});
            c->SetColor(plat::Rgb(1, 2, 3));
            c->SetFont({});
            c->SetEnabled(false);
            c->SetEnabled(true);
            c->SetVisible(false);
            KES_EXPECT(r, !::IsWindowVisible(h));
            c->SetVisible(true);
            KES_EXPECT(r, ::IsWindowVisible(h));
            KES_EXPECT(r, TextOf(h) == "F2");
            KES_EXPECT(r, BoundsInParent(h).left == k.bounds.left + 1);

            // The user's own action.
            switch (k.kind) {
                case K::Label:
                case K::Panel:
                    ::SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(5, 6));
                    ::SendMessageA(h, WM_RBUTTONUP, 0, MAKELPARAM(1, 2));
                    KES_EXPECT(r, log.mouse_ups.size() == 2);
                    if (log.mouse_ups.size() == 2) {
                        KES_EXPECT(r, log.mouse_ups[0].first == 0 && log.mouse_ups[0].second == (plat::Point{5, 6}));
                        KES_EXPECT(r, log.mouse_ups[1].first == 1 && log.mouse_ups[1].second == (plat::Point{1, 2}));
                    }
                    KES_EXPECT(r, holder_log.mouse_ups.empty());  // not passed on to the holder
                    break;
                case K::CheckBox:
                case K::RadioButton:
                case K::Button:
                    KES_EXPECT(r, k.kind == K::Button || ::SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED);
                    ::SendMessageA(h, BM_CLICK, 0, 0);
                    KES_EXPECT(r, log.clicks == 1);
                    // The program owns the state: a click does not change it.
                    KES_EXPECT(r, k.kind == K::Button || ::SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED);
                    break;
                case K::ComboBox: {
                    KES_EXPECT(r, ::SendMessageA(h, CB_GETCOUNT, 0, 0) == 4);
                    HWND edit = ::FindWindowExA(h, nullptr, "Edit", nullptr);
                    ::SendMessageA(edit, EM_SETSEL, 2, 2);
                    ::SendMessageA(edit, WM_CHAR, 'x', 0);
                    KES_EXPECT(r, log.texts == (std::vector<std::string>{"F2x"}));
                    // Picking from the list with the arrow key, as the user can in the edit.
                    ::SendMessageA(h, CB_SETCURSEL, 1, 0);
                    KES_EXPECT(r, log.selects.empty());
                    ::SendMessageA(edit, WM_KEYDOWN, VK_DOWN, 0);
                    KES_EXPECT(r, log.selects == (std::vector<int>{2}));
                    KES_EXPECT(r, log.texts.size() == 1);
                    break;
                }
                case K::ScrollBar:
                    KES_EXPECT(r, ::GetScrollPos(h, SB_CTL) == 20);
                    ::SendMessageA(AsHwnd(parent), WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(h));
                    KES_EXPECT(r, log.scrolls == (std::vector<int>{21}));
                    KES_EXPECT(r, ::GetScrollPos(h, SB_CTL) == 21);
                    break;
            }
            c.reset();
            KES_EXPECT(r, !::IsWindow(h));
        }
    }
    KES_EXPECT(r, holder_log.Total() == 0);
}

// The user's scrolling: each request moves the thumb within the range and reports only a
// real move.
void ScrollBarMovesWithinItsRange(plat::Platform& platform, Host&, Reporter& r) {
    Win32Platform& p = Win32(platform);
    auto form = p.CreateWindow(TestForm("Scroll selftest", plat::Rgb(0, 0, 128)), {});
    form->Show();
    ControlLog log;
    plat::ControlDesc d = ControlOf(plat::ControlKind::ScrollBar, {10, 10, 250, 27});
    d.min = 3, d.max = 70, d.position = 10;
    auto bar = p.CreateControl(form->Handle(), d, Logging(log));
    HWND h = Hwnd(*bar);
    KES_EXPECT(r, ::GetScrollPos(h, SB_CTL) == 10);

    struct Case {
        const char* name;
        int start;
        WORD code;
        WORD thumb;
        std::vector<int> reported;
    };
    const Case cases[] = {
        {"line left", 10, SB_LINELEFT, 0, {9}},
        {"line right", 10, SB_LINERIGHT, 0, {11}},
        {"page left", 10, SB_PAGELEFT, 0, {9}},
        {"page right", 10, SB_PAGERIGHT, 0, {11}},
        {"thumb track", 10, SB_THUMBTRACK, 40, {40}},
        {"thumb position", 10, SB_THUMBPOSITION, 70, {70}},
        {"thumb to where it is", 40, SB_THUMBPOSITION, 40, {}},
        {"to the left end", 40, SB_LEFT, 0, {3}},
        {"to the right end", 40, SB_RIGHT, 0, {70}},
        {"past the minimum", 3, SB_LINELEFT, 0, {}},
        {"past the maximum", 70, SB_LINERIGHT, 0, {}},
        {"end of scrolling", 10, SB_ENDSCROLL, 0, {}},
    };
    for (const Case& c : cases) {
        bar->SetScroll(3, 70, c.start);
        log = {};
        ::SendMessageA(AsHwnd(form->Handle()), WM_HSCROLL, MAKEWPARAM(c.code, c.thumb),
                       reinterpret_cast<LPARAM>(h));
        int expected = c.reported.empty() ? c.start : c.reported.back();
        bool ok = log.scrolls == c.reported && ::GetScrollPos(h, SB_CTL) == expected;
        if (!ok) std::printf("  case '%s': %zu events, position %d\n", c.name, log.scrolls.size(),
                             ::GetScrollPos(h, SB_CTL));
        KES_EXPECT(r, ok);
    }
}

// A flat button follows the press itself: a click counts only when released over it, and the
// control the user was in keeps the focus.
void FlatButtonFollowsThePress(plat::Platform& platform, Host&, Reporter& r) {
    Win32Platform& p = Win32(platform);
    using K = plat::ControlKind;
    auto form = p.CreateWindow(TestForm("Flat button selftest", plat::Rgb(224, 200, 120)), {});
    form->Show();
    auto box = p.CreateControl(form->Handle(), ControlOf(K::CheckBox, {8, 8, 200, 25}, "Focused"), {});
    ControlLog log;
    plat::ControlDesc d = ControlOf(K::Button, {8, 40, 82, 55}, "Hide");
    d.flat = true;
    auto button = p.CreateControl(form->Handle(), d, Logging(log));
    HWND h = Hwnd(*button);

    struct Mouse {
        UINT msg;
        int x, y;
    };
    struct Case {
        const char* name;
        std::vector<Mouse> moves;
        int clicks;
    };
    const Case cases[] = {
        {"click", {{WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, 5, 5}}, 1},
        {"released outside", {{WM_LBUTTONDOWN, 5, 5}, {WM_MOUSEMOVE, 200, 5}, {WM_LBUTTONUP, 200, 5}}, 0},
        {"back inside before the release",
         {{WM_LBUTTONDOWN, 5, 5}, {WM_MOUSEMOVE, 200, 5}, {WM_MOUSEMOVE, 6, 6}, {WM_LBUTTONUP, 6, 6}}, 1},
        {"release without press", {{WM_LBUTTONUP, 5, 5}}, 0},
        {"double click", {{WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, 5, 5}, {WM_LBUTTONDBLCLK, 5, 5}, {WM_LBUTTONUP, 5, 5}}, 2},
    };
    for (const Case& c : cases) {
        ::SetFocus(Hwnd(*box));
        log = {};
        for (const Mouse& m : c.moves)
            ::SendMessageA(h, m.msg, m.msg == WM_MOUSEMOVE ? MK_LBUTTON : 0, MAKELPARAM(m.x, m.y));
        bool ok = log.clicks == c.clicks && ::GetFocus() == Hwnd(*box) && ::GetCapture() == nullptr &&
                  (::SendMessageA(h, BM_GETSTATE, 0, 0) & BST_PUSHED) == 0;
        if (!ok) std::printf("  case '%s': %d clicks, focus %s\n", c.name, log.clicks,
                             ::GetFocus() == h ? "on the button" : "elsewhere");
        KES_EXPECT(r, ok);
    }
}

// Peers and windows go together, whichever goes first; brushes and fonts go with them.
void ControlsGoWithTheirWindowAndBrushes(plat::Platform& platform, Host&, Reporter& r) {
    Win32Platform& p = Win32(platform);
    using K = plat::ControlKind;
    auto form = p.CreateWindow(TestForm("Lifetime selftest", plat::Rgb(224, 200, 120)), {});
    form->Show();
    HWND form_hwnd = AsHwnd(form->Handle());

    // Panel22 holds Panel23, which holds the flat "Hide" button.
    auto outer = p.CreateControl(form->Handle(), ControlOf(K::Panel, {94, 310, 176, 332}), {});
    auto inner = p.CreateControl(outer->Handle(), ControlOf(K::Panel, {4, 3, 78, 19}), {});
    ControlLog log;
    plat::ControlDesc d = ControlOf(K::Button, {0, 0, 74, 15}, "Hide");
    d.flat = true;
    auto hide = p.CreateControl(inner->Handle(), d, Logging(log));
    HWND hide_hwnd = Hwnd(*hide);
    KES_EXPECT(r, ::GetParent(::GetParent(::GetParent(hide_hwnd))) == form_hwnd);
    ::SendMessageA(hide_hwnd, BM_CLICK, 0, 0);
    KES_EXPECT(r, log.clicks == 1);  // through two panels
    auto font = reinterpret_cast<HFONT>(::SendMessageA(hide_hwnd, WM_GETFONT, 0, 0));
    HDC dc = ::GetDC(hide_hwnd);
    auto brush = reinterpret_cast<HBRUSH>(
        ::SendMessageA(Hwnd(*inner), WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hide_hwnd)));
    ::ReleaseDC(hide_hwnd, dc);
    KES_EXPECT(r, ::GetObjectType(font) == OBJ_FONT && ::GetObjectType(brush) == OBJ_BRUSH);

    // The outer panel going first takes the others' windows; their peers cope.
    HWND inner_hwnd = Hwnd(*inner);
    outer.reset();
    KES_EXPECT(r, !::IsWindow(inner_hwnd) && !::IsWindow(hide_hwnd));
    KES_EXPECT(r, inner->Handle() == 0 && hide->Handle() == 0);
    hide->SetText("x");  // harmless on a peer without a window
    hide.reset();
    inner.reset();
    KES_EXPECT(r, ::GetObjectType(font) == 0 && ::GetObjectType(brush) == 0);

    // A handler may destroy its own control.
    std::unique_ptr<plat::ControlPeer> self_ending;
    plat::ControlEvents ev;
    int clicks = 0;
    ev.onClick = [&] {
        ++clicks;
        self_ending.reset();
    };
    self_ending = p.CreateControl(form->Handle(), ControlOf(K::CheckBox, {8, 8, 100, 25}, "Go"), ev);
    HWND going = Hwnd(*self_ending);
    ::SendMessageA(going, BM_CLICK, 0, 0);
    KES_EXPECT(r, clicks == 1 && !self_ending && !::IsWindow(going));

    // The form going first.
    auto label = p.CreateControl(form->Handle(), ControlOf(K::Label, {8, 30, 100, 43}, "Label"), {});
    HWND label_hwnd = Hwnd(*label);
    form.reset();
    KES_EXPECT(r, !::IsWindow(label_hwnd) && label->Handle() == 0);
    label.reset();
}

}  // namespace

std::vector<Case> ControlCases() {
    return {
        {"edit_filters_typing_and_aligns_unfocused", EditFiltersTypingAndAlignsUnfocused},
        {"controls_of_every_kind_made_changed_and_used", ControlsOfEveryKindMadeChangedAndUsed},
        {"scroll_bar_moves_within_its_range", ScrollBarMovesWithinItsRange},
        {"flat_button_follows_the_press", FlatButtonFollowsThePress},
        {"controls_go_with_their_window_and_brushes", ControlsGoWithTheirWindowAndBrushes},
    };
}

}  // namespace kes::win32::selftest
