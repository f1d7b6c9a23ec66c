// EncartaButtonTest.cpp - the flat hover button's looks, read from the simulated window's
// pixels, and what the mouse makes it draw and raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimApp.h"
#include "controls/ButtonComps.h"

using namespace kes;
using namespace kes::test;

namespace {

// The fills differ from each other, and the border from the edge colours below, so that two pixels
// are enough to tell the looks apart.
constexpr TColor kFill = 0x102030, kBorder = 8556441, kOver = 0x405060, kDown = 0x708090;
constexpr TColor kLight = 15594744, kDark = 5197647;
// The placement test paints kKey at the glyph's top-left pixel and expects it never to reach the
// screen.
constexpr TColor kGlyph = 0x00AA00, kKey = 0xFF00FF;

// A shown form with one button at (10, 20) of its client area.
struct ButtonOnForm : ::testing::Test {
    SimApp a;
    TTestForm* form = nullptr;
    TEncartaButton* b = nullptr;
    std::vector<std::string> log;

    // The handlers are attached after the first paint, so the log starts empty and holds only what
    // a test causes. Colours and font are set before Show, so that the first paint already has
    // them.
    void SetUp() override {
        form = a.app.CreateForm<TTestForm>();
        form->SetBounds(0, 0, 400, 300);
        b = new TEncartaButton(form);
        b->SetName("B");
        b->SetParent(form);
        b->SetBounds(10, 20, 44, 22);
        b->Font()->SetHeight(-11);  // the fixed font: 5 px a character + 1, 14 px high
        b->Font()->SetColor(clYellow);
        b->SetColorOver(kOver);
        b->SetColorDown(kDown);
        b->SetColorBorder(kBorder);
        b->SetColor(kFill);
        form->Show();
        a.proc->ProcessMessages();
        // Each handler notes the look on screen at the moment it runs, which records the order of
        // drawing and event: "down@hover" means the press event came before the pressed look was
        // drawn.
        b->OnMouseDown = [this](TObject*, TMouseButton, TShiftState s, int, int) {
            log.push_back(std::string(s & ssDouble ? "down2@" : "down@") + Look());
        };
        b->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("up@" + Look()); };
        b->OnClick = [this](TObject*) { log.push_back("click@" + Look()); };
        // The mouse must not raise these two events. They are logged so that an unexpected call
        // breaks the exact comparisons below.
        b->OnMouseEnter = [this](TObject*) { log.push_back("enter event"); };
        b->OnMouseLeave = [this](TObject*) { log.push_back("leave event"); };
    }

    sim::SimWindow& W() { return *a.proc->WindowByCaption(""); }
    sim::SimSurface& S() { return a.proc->Surface(form->Handle()); }
    // Takes button coordinates and adds the button's corner, so tests may resize the button but
    // must keep it at (10, 20).
    TColor Px(int x, int y) { return TColor(S().At(10 + x, 20 + y)); }
    // The look on screen now, told by the top-left corner and the fill.
    std::string Look() {
        // Pixel (1, 1) lies just inside the one-pixel frame. The fills are compared with the
        // button's current colours, so a test may change them, but a colour changed without a
        // redraw gives "?".
        TColor corner = Px(0, 0), fill = Px(1, 1);
        if (corner == kBorder && fill == b->Color()) return "normal";
        if (corner == kLight && fill == b->ColorOver()) return "hover";
        if (corner == kDark && fill == b->ColorDown()) return "pressed";
        return "?";
    }
    // The user's mouse, in the button's coordinates; each action ends with the look shown.
    void Act(const std::string& what) {
        // The button covers x 10 to 53 and y 20 to 41, so (30, 30) is its own point (20, 10), and
        // (200, 200) is well clear of it.
        plat::Point in{30, 30}, out{200, 200};  // client points on and off the button
        if (what == "in") W().MouseMove(in);
        if (what == "out") W().MouseMove(out);
        if (what == "down") W().MouseDown(0, in);
        if (what == "dbl") W().MouseDown(0, in, true);
        if (what == "up") W().MouseUp(0, in);
        if (what == "up out") W().MouseUp(0, out);
        if (what == "right") W().MouseDown(1, in), W().MouseUp(1, in);
        if (what == "middle") W().MouseDown(2, in), W().MouseUp(2, in);
        // The equals sign marks the look after the whole action, the at sign the look during an
        // event.
        log.push_back("=" + Look());
    }
    // Needs at least one text drawn since the surface was last cleared, since back() on an empty
    // list is undefined.
    const sim::SimSurface::Text& LastText() { return S().texts.back(); }
};

}  // namespace

TEST(EncartaButton, DefaultsAndTheNameAsCaptionOnEveryPlacement) {
    SimApp a;
    auto* f = a.app.CreateForm<TTestForm>();
    // The second form is never shown; it only serves as another parent to move to.
    auto* g = a.app.CreateForm<TTestForm>();
    f->SetBounds(0, 0, 300, 200);
    f->Show();
    auto* b = new TEncartaButton(f);
    // The name alone leaves the caption empty. It is SetParent that copies the name, so "Early" is
    // lost below while "Later" stays until the next move.
    b->SetName("Flat1");
    EXPECT_EQ(b->Width(), 86);
    EXPECT_EQ(b->Height(), 22);
    EXPECT_EQ(b->Caption(), "");
    EXPECT_EQ(b->Color(), clBtnFace);
    EXPECT_EQ(b->ColorOver(), 704216);
    EXPECT_EQ(b->ColorDown(), 704216);
    EXPECT_EQ(b->ColorOverCaption(), clBlack);
    EXPECT_TRUE(b->ShowHint());
    EXPECT_FALSE(b->ParentShowHint());
    EXPECT_FALSE(b->ParentFont());
    EXPECT_EQ(b->Font()->FontName(), "Arial");
    EXPECT_EQ(b->Font()->Color(), clBlack);
    EXPECT_TRUE(b->Glyph()->Empty());
    b->SetEnabled(false);
    EXPECT_FALSE(b->Enabled());
    // The button keeps an enabled flag of its own, and the cast reaches the toolkit's version of
    // Enabled, which still answers true.
    EXPECT_TRUE(static_cast<TControl*>(b)->Enabled()) << "the toolkit's flag stays on";

    b->SetCaption("Early");
    b->SetParent(f);
    EXPECT_EQ(b->Caption(), "Flat1");
    b->SetCaption("Later");
    // The button is still disabled here, and drawing it must nevertheless give the normal look. It
    // sits at (0, 0) with its default size, so the far corner is (85, 21).
    b->PaintNow();
    sim::SimSurface& s = a.proc->Surface(f->Handle());
    EXPECT_EQ(s.At(0, 0), plat::Color(8556441));
    EXPECT_EQ(s.At(85, 21), plat::Color(8556441));
    EXPECT_EQ(s.At(1, 1), plat::Color(clBtnFace));
    EXPECT_EQ(s.texts.back().text, "Later");
    b->SetParent(g);
    EXPECT_EQ(b->Caption(), "Flat1") << "a move to another parent names it again";
}

TEST_F(ButtonOnForm, TheThreeLooksPixelByPixel) {
    b->SetShowCaption(false);
    // Clearing the surface removes what the larger button drew, so that column 6 can show whether
    // the small one draws past its edge.
    a.proc->Surface(form->Handle()) = {};
    b->SetBounds(10, 20, 6, 4);
    const char* normal[] = {"BBBBBB", "BFFFFB", "BFFFFB", "BBBBBB"};
    // The dark edge takes both corners it shares with the light one: the top row is light for five
    // pixels and dark in the sixth, and the bottom row is dark throughout. The pressed look swaps
    // the two colours and keeps the same shape.
    const char* hover[] = {"LLLLLD", "LFFFFD", "LFFFFD", "DDDDDD"};
    const char* pressed[] = {"DDDDDL", "DFFFFL", "DFFFFL", "LLLLLL"};
    auto check = [&](const char* const* rows, TColor fill, const char* name) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                char c = rows[y][x];
                TColor want = c == 'B' ? kBorder : c == 'F' ? fill : c == 'L' ? kLight : kDark;
                EXPECT_EQ(Px(x, y), want) << name << " at " << x << "," << y;
            }
        EXPECT_EQ(Px(6, 0), TColor(plat::kClear)) << name << ": drawn outside the control";
    };
    b->SetColor(kFill);
    check(normal, kFill, "normal");
    // Client point (12, 21) is the button's own (2, 1), inside even at 6 by 4.
    W().MouseMove({12, 21});
    check(hover, kOver, "hover");
    W().MouseDown(0, {12, 21});
    check(pressed, kDown, "pressed");
}

TEST_F(ButtonOnForm, ContentPlacedByHalvingEachTermByItself) {
    TBitmap glyph;
    glyph.SetSize(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) glyph.Canvas()->SetPixels(x, y, kGlyph);
    // This pixel sets the key colour. The rest of column 0 and row 0 stays in the glyph colour, so
    // the box measured below still has the full size.
    glyph.Canvas()->SetPixels(0, 0, kKey);
    glyph.Canvas()->SetPixels(9, 5, kKey);  // key colour inside the glyph

    struct Case {
        int w;
        bool withGlyph, showCaption;
        std::string caption;
        bool pressed;
        // Width and height are halved before subtracting: 44 / 2 - 31 / 2 = 7 across and 22 / 2 -
        // 14 / 2 = 4 down. Twelve characters are 61 wide, which gives 22 - 30 = -8. A press moves
        // the content one pixel right and down.
        plat::Point text;      // the text cell's corner; unused without a caption
        // Right and bottom are exclusive. Without a caption the 16-pixel glyph starts at 86 / 2 -
        // 8 = 35 and ends at 51.
        plat::Rect glyphRect;  // unused without a glyph
    } cases[] = {
        {44, false, true, "Adjust", false, {7, 4}, {}},  // 31 by 14: 22 - 15, not (44 - 31) / 2
        {44, false, true, "Adjust", true, {8, 5}, {}},
        {86, true, true, "Adjust", false, {40, 4}, {19, 3, 36, 19}},  // 17 wide, stretched
        {86, true, true, "Adjust", true, {41, 5}, {20, 4, 37, 20}},
        {86, true, false, "Adjust", false, {}, {35, 3, 51, 19}},
        {86, true, false, "Adjust", true, {}, {36, 4, 52, 20}},
        {44, false, true, "Twelve chars", false, {-8, 4}, {}},  // 61 wide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption + " w=" + std::to_string(c.w) + (c.pressed ? " pressed" : "") +
                     (c.withGlyph ? " glyph" : "") + (c.showCaption ? "" : " no caption"));
        // Also empties the list of texts, so the last text read below must come from this case.
        a.proc->Surface(form->Handle()) = {};
        b->SetBounds(10, 20, c.w, 22);
        b->SetGlyph(c.withGlyph ? &glyph : nullptr);
        b->SetShowCaption(c.showCaption);
        // The caption is written last because it draws at once, whereas a new glyph alone waits
        // for a repaint. By now size, glyph and caption switch are all in place.
        b->SetCaption(c.caption);
        if (c.pressed) W().MouseMove({12, 22}), W().MouseDown(0, {12, 22});
        const TColor fill = c.pressed ? kDown : kFill;
        if (c.showCaption) {
            ASSERT_FALSE(S().texts.empty());
            EXPECT_EQ(LastText().x - 10, c.text.x);
            EXPECT_EQ(LastText().y - 20, c.text.y);
            EXPECT_EQ(LastText().background, plat::Color(fill));
            // A caption starting left of the button has its first letter outside it, so there is
            // no ink to look for at that spot.
            if (c.text.x >= 0) {
                // A press follows the hover drawing, whose caption colour it keeps.
                EXPECT_EQ(Px(c.text.x + 1, c.text.y + 2), c.pressed ? clBlack : clYellow) << "ink";
            }
        }
        if (c.withGlyph) {
            // The box starts inside out, so the first glyph pixel found replaces all four sides.
            // If none is found it stays that way and fails the comparison.
            plat::Rect found{1000, 1000, -1, -1};
            int keyShown = 0;
            for (int y = 0; y < 22; ++y)
                for (int x = 0; x < c.w; ++x) {
                    if (Px(x, y) == kKey) ADD_FAILURE() << "key colour shown at " << x << "," << y;
                    if (Px(x, y) != kGlyph) continue;
                    found = {std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
                             std::max(found.bottom, y + 1)};
                }
            EXPECT_EQ(found, c.glyphRect);
            // The inner key pixel shows the fill of the look.
            for (int y = found.top; y < found.bottom; ++y)
                for (int x = found.left; x < found.right; ++x) keyShown += Px(x, y) == fill;
            // Two is the least: the key pixel in the glyph's corner and the one at (9, 5).
            // Stretching 16 columns to 17 may show one of them twice.
            EXPECT_GE(keyShown, 2);
        }
        // Releasing off the button and then moving away ends press and hover, so the next case
        // starts from the normal look.
        W().MouseUp(0, {300, 200});
        W().MouseMove({300, 200});
    }
}

TEST_F(ButtonOnForm, WhatTheMouseDrawsAndRaises) {
    struct Case {
        const char* name;
        std::vector<std::string> acts;
        // A release over the button draws the normal look, raises click and then up, and only then
        // shows the hover look again. The release after a double click raises no click, and its up
        // event still sees the pressed look.
        std::vector<std::string> want;
    } cases[] = {
        {"press and release inside",
         {"in", "down", "up"},
         {"=hover", "down@hover", "=pressed", "click@normal", "up@normal", "=hover"}},
        {"press, leave, release outside",
         {"in", "down", "out", "up out"},
         {"=hover", "down@hover", "=pressed", "=normal", "up@normal", "=normal"}},
        {"press, leave, come back, release",
         {"in", "down", "out", "in", "up"},
         {"=hover", "down@hover", "=pressed", "=normal", "=hover", "click@normal", "up@normal", "=hover"}},
        {"double click",
         {"in", "down", "up", "dbl", "up"},
         {"=hover", "down@hover", "=pressed", "click@normal", "up@normal", "=hover", "down2@hover",
          "=pressed", "up@pressed", "=hover"}},
        {"right and middle buttons", {"in", "right", "middle", "out"}, {"=hover", "=hover", "=hover", "=normal"}},
    };
    for (const Case& c : cases) {
        log.clear();
        for (const auto& act : c.acts) Act(act);
        EXPECT_EQ(log, c.want) << c.name;
        // Brings the button back to normal for the next case; the entry this adds is wiped by the
        // clear above.
        Act("out");
    }
}

TEST_F(ButtonOnForm, DisabledDrawsOnlyTheNormalLookAndRaisesNothing) {
    b->SetEnabled(false);
    for (const char* act : {"in", "down", "up", "down", "out", "up out"}) Act(act);
    // Six actions give six look entries and no event entry between them.
    EXPECT_EQ(log, (std::vector<std::string>{"=normal", "=normal", "=normal", "=normal", "=normal", "=normal"}));

    // Switched off while hovered: the hover look stays until the mouse leaves.
    b->SetEnabled(true);
    Act("in");
    b->SetEnabled(false);
    b->SetColorOver(0x123456);  // no drawing either
    // The pixel is read directly because Look compares with the new ColorOver, which is not on
    // screen, and would answer "?".
    EXPECT_EQ(Px(1, 1), kOver);
    Act("out");
    EXPECT_EQ(log.back(), "=normal");
}

TEST_F(ButtonOnForm, CaptionColourCarriesOverFromTheDrawingBefore) {
    // The font is yellow and the hover caption black, so the ink tells which drawing set the
    // colour last.
    b->SetColorOverCaption(clBlack);
    Act("in");
    EXPECT_EQ(LastText().color, plat::Color(clBlack));
    Act("down");
    EXPECT_EQ(LastText().color, plat::Color(clBlack)) << "a press after the hover look";
    Act("up out");
    Act("out");

    // Entered while disabled, enabled before the press: the last normal drawing's colour.
    b->SetEnabled(false);
    Act("in");
    b->SetEnabled(true);
    // The hover look was never drawn, because the button was disabled when the mouse came in. The
    // press therefore finds yellow still in use, not black.
    Act("down");
    EXPECT_EQ(LastText().color, plat::Color(clYellow));
    EXPECT_EQ(log.back(), "=pressed");
}

TEST_F(ButtonOnForm, WritesThatDrawAtOnceAndThoseThatWait) {
    Act("in");
    b->SetColor(0x0A0B0C);
    EXPECT_EQ(Px(1, 1), 0x0A0B0C) << "a colour written under the mouse shows the normal look at once";
    EXPECT_EQ(Px(0, 0), kBorder);
    // Leaving and coming back puts the hover look on screen again, so that the caption write has
    // something to replace.
    Act("out");
    Act("in");
    b->SetCaption(b->Caption());  // the same text still draws
    EXPECT_EQ(Look(), "normal");

    // A glyph waits for the next repaint of the window.
    TBitmap g;
    g.SetSize(4, 4);
    g.Canvas()->SetPixels(1, 1, kGlyph);
    // Switched off before the glyph is set, because this write may draw and must not bring the
    // glyph out early.
    b->SetShowCaption(false);
    b->SetGlyph(&g);
    EXPECT_NE(Px(21, 10), kGlyph);
    a.proc->ProcessMessages();
    EXPECT_EQ(Px(21, 10), kGlyph);  // 22 - 2 + 1, 11 - 2 + 1
    // The mouse came and went several times with both handlers attached, yet neither may have been
    // called.
    EXPECT_EQ(std::count(log.begin(), log.end(), "enter event"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "leave event"), 0);
}

// A repaint of part of the window (another window over it went away) draws the normal look on
// the buttons it touches, however little, and leaves the look of the others as it is.
TEST_F(ButtonOnForm, APartialRepaintDrawsOnlyTheButtonsItTouches) {
    // Exposed rectangles exclude their right and bottom edges. The button's columns are 10 to 53,
    // so a right edge of 10 misses it and 11 takes one column, while a left edge of 54 misses and
    // 53 takes the last.
    struct Case {
        plat::Rect exposed;
        bool repainted;
    };
    const Case cases[] = {
        {{0, 0, 10, 300}, false},  {{0, 0, 11, 300}, true},   // up to the left edge, one pixel over it
        {{54, 0, 400, 300}, false}, {{53, 0, 400, 300}, true},  // from the right edge, one pixel inside
        {{0, 0, 400, 20}, false},  {{0, 0, 400, 21}, true},   // above the top edge, one row over it
        {{0, 42, 400, 300}, false}, {{0, 41, 400, 300}, true},  // below the bottom edge, one row inside
        {{20, 25, 30, 30}, true},                                // inside the button
        {{0, 0, 400, 300}, true},
    };
    for (const Case& c : cases) {
        // Starting from hover is what makes a repaint visible, since an idle button would look
        // normal either way.
        Act("in");
        ASSERT_EQ(Look(), "hover");
        W().Expose(c.exposed);
        a.proc->ProcessMessages();
        EXPECT_EQ(Look(), c.repainted ? "normal" : "hover")
            << "exposed " << c.exposed.left << "," << c.exposed.top << "," << c.exposed.right << ","
            << c.exposed.bottom;
        // A repainted button looks normal with the mouse still on it, so it has to be left before
        // the next case can draw the hover look by entering.
        Act("out");
    }
}
