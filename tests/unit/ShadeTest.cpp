// ShadeTest.cpp - the Shade window as the user meets it: how it covers the screen, what
// hides it (keys whatever has the focus, releases on the background, a system close),
// priority, the adjusting controls and the colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimProgram.h"
#include "controls/ButtonComps.h"
#include "platform/sim/SimControls.h"
#include "platform/sim/SimWindow.h"

using namespace kes;
using namespace kes::test;

namespace {

constexpr TColor kClNavy = 0x800000;

struct Shade : ::testing::Test {
    sim::SimSystem sys;
    SimProgram p{sys};

    void SetUp() override { p.ChooseMenu("Transparency"); }
    sim::SimWindow& W() { return dynamic_cast<sim::SimWindow&>(p.shade().Window()); }
    // Shown as the activation hotkey shows it.
    void ShowByHotKey() {
        ASSERT_TRUE(sys.PressHotKey({}, plat::key::F(4)));
        ASSERT_TRUE(p.shade().Visible());
    }
    bool Realtime() {
        return p.proc->processPriority == plat::ProcessPriority::Realtime &&
               p.proc->threadPriority == plat::ThreadPriority::TimeCritical;
    }
    bool NormalPriority() {
        return p.proc->processPriority == plat::ProcessPriority::Normal &&
               p.proc->threadPriority == plat::ThreadPriority::Normal;
    }
    // Hidden for the form and the window alike, with normal priority again.
    void ExpectHidden(const std::string& why) {
        EXPECT_FALSE(p.shade().Visible()) << why;
        EXPECT_FALSE(W().Visible()) << why;
        EXPECT_TRUE(NormalPriority()) << why;
    }
    sim::SimControl& ScrollBar() {
        for (auto* c : p.proc->Controls())
            if (c->state().kind == plat::ControlKind::ScrollBar) return *c;
        throw std::runtime_error("no scroll bar");
    }
    void ClickAdjust() {
        W().MouseDown(0, {30, 15});
        W().MouseUp(0, {30, 15});
    }
};

TEST_F(Shade, CoversTheScreenWithoutTitleBarAboveOtherWindows) {
    ShowByHotKey();
    EXPECT_FALSE(W().titleBar());
    EXPECT_TRUE(W().maximized());
    EXPECT_TRUE(W().topmost());
    EXPECT_EQ(p.shade().ClientHeight(), sys.screen.y);
    EXPECT_EQ(W().color(), plat::Color(kClNavy));
    EXPECT_FALSE(W().opacity().has_value());  // opaque until the slider moves
    EXPECT_TRUE(Realtime());
}

TEST_F(Shade, ReleaseOfEnterSpaceOrEscapeHidesWhateverHasTheFocusOtherKeysDoNothing) {
    const struct {
        uint8_t key;
        bool hides;
    } keys[] = {{plat::key::kReturn, true}, {plat::key::kSpace, true}, {plat::key::kEscape, true},
                {'A', false},           {plat::key::F(4), false},   {plat::key::kTab, false}};
    for (const char* where : {"window", "slider", "radio button"}) {
        for (const auto& k : keys) {
            const std::string what = std::string(where) + " key " + std::to_string(k.key);
            if (!p.shade().Visible()) ShowByHotKey();
            if (std::string(where) == "window")
                W().KeyUp(k.key);
            else if (std::string(where) == "slider")
                ScrollBar().KeyUp(k.key);
            else
                p.proc->ControlByText("Red")->KeyUp(k.key);
            if (k.hides)
                ExpectHidden(what);
            else
                EXPECT_TRUE(p.shade().Visible() && W().Visible() && Realtime()) << what;
        }
    }
}

TEST_F(Shade, ReleaseOnTheBackgroundOrTheCoverPanelHidesOnAdjustItDoesNot) {
    ShowByHotKey();
    ClickAdjust();
    EXPECT_TRUE(p.shade().Visible());
    ClickAdjust();  // covered again
    for (int button : {0, 1, 2}) {
        W().MouseUp(button, {500, 400});
        ExpectHidden("background, button " + std::to_string(button));
        ShowByHotKey();
    }
    sim::SimControl* panel = nullptr;
    for (auto* c : p.proc->Controls())
        if (c->state().kind == plat::ControlKind::Panel) panel = c;
    ASSERT_NE(panel, nullptr);
    panel->MouseUp(0, {10, 10});
    ExpectHidden("cover panel");
}

TEST_F(Shade, SystemCloseHidesThroughTheFormsOwnHidePath) {
    ShowByHotKey();
    W().CloseBySystem();
    ExpectHidden("system close");
    // The form knows it is hidden, so the next showing really shows and activates it.
    ShowByHotKey();
    EXPECT_TRUE(W().Visible());
    EXPECT_TRUE(Realtime());
}

TEST_F(Shade, ShowOnAVisibleShadeBringsItToTheFront) {
    ShowByHotKey();
    int shows = W().showCount();
    p.shade().Show();
    EXPECT_EQ(W().showCount(), shows + 1);
    EXPECT_TRUE(p.shade().Visible());
}

TEST_F(Shade, AdjustUncoversAndCoversAndTheStateOutlastsHiding) {
    ShowByHotKey();
    EXPECT_TRUE(p.shade().Panel1->Visible());
    ClickAdjust();
    EXPECT_FALSE(p.shade().Panel1->Visible());
    W().KeyUp(plat::key::kEscape);
    ShowByHotKey();
    EXPECT_FALSE(p.shade().Panel1->Visible());
    ClickAdjust();
    EXPECT_TRUE(p.shade().Panel1->Visible());
}

// While the cover panel lies over the colours and the slider, Tab passes them by: an arrow
// key after it would move a slider nobody sees, and the file would keep it. Uncovered, Tab
// with nothing focused starts at the first stop, the slider, then the checked colour.
TEST_F(Shade, TabReachesTheAdjustingControlsOnlyWhileUncovered) {
    ShowByHotKey();
    auto focused = [&]() -> std::string {
        std::vector<TWinControl*> list;
        p.shade().GetTabOrderList(list);
        for (TWinControl* c : list)
            if (c->FocusHandle() && c->FocusHandle() == p.proc->FocusedWindow()) return c->Name();
        return "nothing";
    };
    for (bool backward : {false, true}) {
        p.proc->PressTab(backward);
        EXPECT_EQ(focused(), "nothing") << (backward ? "Shift+Tab" : "Tab");
    }
    ClickAdjust();
    p.proc->PressTab();
    EXPECT_EQ(focused(), "ScrollBar1");
    p.proc->PressTab();
    EXPECT_EQ(focused(), "RadioButton1");
}

// A colour or the slider with the focus when Adjust covers them again loses it to the window
// itself: an arrow key then changes nothing unseen, and the file keeps what was shown; Tab
// starts again from the ends. Before that, the arrows reach the control.
TEST_F(Shade, CoveringTakesTheFocusFromTheAdjustingControls) {
    const struct {
        const char* control;
        int tabs;
    } cases[] = {{"ScrollBar1", 1}, {"RadioButton1", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        sim::SimSystem system;
        SimProgram q{system};
        q.ChooseMenu("Transparency");
        ASSERT_TRUE(system.PressHotKey({}, plat::key::F(4)));
        auto& w = dynamic_cast<sim::SimWindow&>(q.shade().Window());
        auto adjust = [&] {
            w.MouseDown(0, {30, 15});
            w.MouseUp(0, {30, 15});
        };
        auto* control = dynamic_cast<TWinControl*>(q.shade().FindComponent(c.control));
        ASSERT_NE(control, nullptr);
        adjust();
        for (int i = 0; i < c.tabs; ++i) q.proc->PressTab();
        ASSERT_EQ(q.proc->FocusedWindow(), control->FocusHandle());
        q.proc->PressArrow(plat::key::kRight);  // uncovered, the arrow reaches it
        EXPECT_EQ(q.shade().ScrollBar1->Position(), c.tabs == 1 ? 11 : 10);
        EXPECT_EQ(q.shade().RadioButton2->Checked(), c.tabs == 2);
        const int position = q.shade().ScrollBar1->Position();
        const plat::Color colour = w.color();

        adjust();
        EXPECT_EQ(q.proc->FocusedWindow(), w.Handle());
        EXPECT_EQ(q.shade().ActiveControl(), nullptr);
        EXPECT_TRUE(q.shade().Visible());
        for (uint8_t arrow : {plat::key::kRight, plat::key::kDown}) q.proc->PressArrow(arrow);
        EXPECT_EQ(q.shade().ScrollBar1->Position(), position);
        EXPECT_EQ(w.color(), colour);
        EXPECT_TRUE(q.shade().Visible());
        q.proc->PressTab();
        EXPECT_EQ(q.proc->FocusedWindow(), w.Handle());  // no stop while covered

        q.ChooseMenu("Quit");
        const std::string ini = system.files.Get(kIni).value_or("");
        EXPECT_NE(ini.find("ScrollBar1.Position=" + std::to_string(position)), std::string::npos) << ini;
        EXPECT_NE(ini.find(std::string("RadioButton2.Checked=") + (c.tabs == 2 ? "TRUE" : "FALSE")), std::string::npos)
            << ini;
    }
}

TEST_F(Shade, ColourButtonsSetTheColourAndTheButtonAndPanelFollow) {
    ShowByHotKey();
    ClickAdjust();
    const struct {
        const char* caption;
        TColor color;
    } cases[] = {{"Gray", 4343106}, {"Black", 0}, {"Red", 13209}, {"Navy", 5373952}};
    for (const auto& c : cases) {
        p.proc->ControlByText(c.caption)->Click();
        EXPECT_EQ(W().color(), plat::Color(c.color)) << c.caption;
        EXPECT_EQ(p.shade().EncartaButton3->Color(), c.color) << c.caption;
        EXPECT_EQ(p.shade().Panel1->Color(), c.color) << c.caption;
    }
}

TEST_F(Shade, SliderSetsTheAlpha) {
    ShowByHotKey();
    ClickAdjust();
    const struct {
        int position;
        int alpha;
    } cases[] = {{3, 247}, {25, 191}, {70, 76}, {10, 229}};
    for (const auto& c : cases) {
        ScrollBar().Scroll(c.position);
        EXPECT_EQ(W().opacity(), std::optional<uint8_t>(uint8_t(c.alpha))) << c.position;
    }
}

// A caption that names no colour (changed by hand, other case) leaves the colour and
// still matches the button and panel to it.
TEST_F(Shade, UnknownColourCaptionKeepsTheColour) {
    ShowByHotKey();
    p.proc->ControlByText("Red")->Click();
    for (const char* caption : {"red", "Blue", "", "Navy "}) {
        p.shade().RadioButton2->SetCaption(caption);
        p.shade().RadioButton2->SetChecked(false);
        p.shade().RadioButton2->SetChecked(true);  // raises its click
        EXPECT_EQ(W().color(), plat::Color(13209)) << caption;
        EXPECT_EQ(p.shade().EncartaButton3->Color(), 13209) << caption;
    }
    p.shade().RadioButton1Click(p.shade().Panel1);  // a sender that is no radio button
    EXPECT_EQ(W().color(), plat::Color(13209));
}

}  // namespace
