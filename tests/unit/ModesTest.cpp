// ModesTest.cpp - watching, standby and lock-out: the activation sequence, the wake watch
// and every way between the modes.
#include <gtest/gtest.h>

#include "SimProgram.h"

using namespace kes;
using namespace kes::test;

namespace {

// Standby is the one mode in which ExpectMode wants Timer1 stopped; in the other two the idle
// ticks go on. Watching and lock-out differ in Lockon1 and the tray icon.
enum class Mode { Watching, Standby, LockOut };

// Checks every variable that makes up a mode.
void ExpectMode(SimProgram& p, Mode m, const char* where) {
    auto& f = p.f();
    // Names the calling step in a failure, since one test runs these same checks several times.
    SCOPED_TRACE(where);
    switch (m) {
        case Mode::Watching:
            EXPECT_FALSE(f.Lockon1->Checked());
            EXPECT_EQ(p.state().StandbyActive, 0);
            EXPECT_TRUE(f.Timer1->Running());
            EXPECT_EQ(p.Tray(), res::NormalIcon());
            EXPECT_FALSE(f.Standby1->Checked());
            break;
        case Mode::Standby:
            EXPECT_FALSE(f.Lockon1->Checked());
            EXPECT_EQ(p.state().StandbyActive, 1);
            EXPECT_FALSE(f.Timer1->Running());
            EXPECT_EQ(p.Tray(), res::StandbyIcon());
            EXPECT_TRUE(f.Standby1->Checked());
            break;
        // StandbyActive is left out here because lock-out occurs with either value: 0 when entered
        // from watching, 1 when entered from standby.
        case Mode::LockOut:
            EXPECT_TRUE(f.Lockon1->Checked());
            EXPECT_TRUE(f.Timer1->Running());
            EXPECT_EQ(p.Tray(), res::LockIcon());
            EXPECT_FALSE(f.Standby1->Checked());
            break;
    }
}

// With a threshold of 1, one tick that finds the pointer still is enough to activate. An advance
// of 59000 ms covers one Timer1 tick at the 57000 ms interval and is too short for a second, due
// at 114000.
void Activate(SimProgram& p) {
    p.f().IdleMouseMinutes->SetValue(1);
    p.sys.Advance(59000);
}

}  // namespace

TEST(Modes, ActivationEntersStandbyAndOpensTheSaverPath) {
    sim::SimSystem sys;
    SimProgram p(sys);
    p.f().Edit1->SetText("D:\\Savers\\stars.scr");
    Activate(p);
    ExpectMode(p, Mode::Standby, "after activation");
    // ASSERT rather than EXPECT: shellOpens[0] below must not be read from an empty list.
    ASSERT_EQ(sys.shellOpens.size(), 1u);
    const auto& open = sys.shellOpens[0];
    EXPECT_EQ(open.verb, "open");
    EXPECT_EQ(open.file, "D:\\Savers\\stars.scr");
    EXPECT_EQ(open.owner, p.f().Handle());
    EXPECT_FALSE(p.f().Timer2->Running());  // no wake watch without the option
}

TEST(Modes, FailedShellOpenStillLeavesTheProgramInStandby) {
    sim::SimSystem sys;
    // Refuses whatever path is opened, so the test doesn't depend on the empty text in Edit1.
    sys.shellResult = [](const std::string&) { return false; };  // file not found
    SimProgram p(sys);
    p.f().Edit1->SetText("");
    Activate(p);
    ExpectMode(p, Mode::Standby, "after a failed open");
    EXPECT_TRUE(sys.boxes.empty());
    sys.cursor = {5, 5};
    // Ten minutes with the pointer elsewhere. Timer1 is stopped in standby and CheckBox1 is
    // unchecked, so no tick looks at the pointer.
    sys.Advance(600000);  // moving the mouse does not leave it
    ExpectMode(p, Mode::Standby, "later");
    p.proc->ClickTray();
    ExpectMode(p, Mode::Watching, "after a tray click");
}

TEST(Modes, WakeWatchEndsStandbyWhenTheMouseMoves) {
    sim::SimSystem sys;
    sys.cursor = {10, 10};
    SimProgram p(sys);
    // Must be set before Activate, because it is the activation that starts Timer2.
    p.f().CheckBox1->SetChecked(true);
    Activate(p);
    EXPECT_EQ(p.f().Timer2->Interval(), 250u);
    // Four wake ticks of 250 ms, each finding the pointer at (10, 10).
    sys.Advance(1000);  // still: stays in standby
    ExpectMode(p, Mode::Standby, "still");
    // One pixel on one axis is enough, and a single wake tick notices it.
    sys.cursor = {11, 10};
    sys.Advance(250);
    ExpectMode(p, Mode::Watching, "moved");
    EXPECT_FALSE(p.f().Timer2->Running());
    EXPECT_EQ(p.f().Timer1->Interval(), 57000u);
    // MouseLast was not updated: the next idle tick sees the movement and resets.
    sys.Advance(57000);
    // The reset leaves the count at 1, not 0.
    EXPECT_EQ(p.state().IdleTicks, 1);
    EXPECT_EQ(p.state().MouseLast, (plat::Point{11, 10}));
}

TEST(Modes, TrayClickAndStandbyItemToggleWithoutSaverOrWakeWatch) {
    for (const char* how : {"tray", "menu"}) {
        sim::SimSystem sys;
        SimProgram p(sys);
        // The option is on to show that it has no say here: standby entered by hand leaves Timer2
        // stopped.
        p.f().CheckBox1->SetChecked(true);
        // The name is compared as a std::string, since == on two const char* would compare
        // addresses.
        auto toggle = [&] {
            if (std::string(how) == "tray")
                p.proc->ClickTray();
            else
                p.ChooseMenu("Standby");
        };
        toggle();
        ExpectMode(p, Mode::Standby, how);
        EXPECT_TRUE(sys.shellOpens.empty());
        EXPECT_FALSE(p.f().Timer2->Running());
        sys.cursor = {400, 400};
        // Two minutes in which neither timer runs, so the moved pointer goes unnoticed.
        sys.Advance(120000);
        ExpectMode(p, Mode::Standby, how);
        EXPECT_TRUE(sys.keys.empty());  // no keep-awake key in standby
        toggle();
        ExpectMode(p, Mode::Watching, how);
    }
}

TEST(Modes, LeavingByHandLetsTheWakeWatchRunOnceMore) {
    sim::SimSystem sys;
    SimProgram p(sys);
    p.f().CheckBox1->SetChecked(true);
    Activate(p);
    p.proc->ClickTray();
    ExpectMode(p, Mode::Watching, "left by hand");
    // The click ends standby but leaves Timer2 going; it stops at its own next tick that sees the
    // pointer moved.
    EXPECT_TRUE(p.f().Timer2->Running());
    sys.cursor = {1, 2};
    sys.Advance(250);
    ExpectMode(p, Mode::Watching, "after the extra wake tick");
    EXPECT_FALSE(p.f().Timer2->Running());
}

TEST(Modes, LockOutFromEachModeAndBack) {
    sim::SimSystem sys;
    SimProgram p(sys);
    p.f().CheckBox1->SetChecked(true);

    p.ChooseMenu("Lock out");
    ExpectMode(p, Mode::LockOut, "W -> L");
    // Entering lock-out sets Timer1 to the same interval as a return to watching.
    EXPECT_EQ(p.f().Timer1->Interval(), 57000u);
    p.ChooseMenu("Standby");  // does nothing under lock-out
    ExpectMode(p, Mode::LockOut, "L standby item");
    p.proc->ClickTray();  // ends lock-out instead of toggling standby
    ExpectMode(p, Mode::Watching, "L -> W by tray");

    Activate(p);  // S with the wake watch
    ExpectMode(p, Mode::Standby, "W -> S");
    p.ChooseMenu("Lock out");
    ExpectMode(p, Mode::LockOut, "S -> L");
    EXPECT_EQ(p.state().StandbyActive, 1);  // stays, as the wake watch runs on
    EXPECT_TRUE(p.f().Timer2->Running());
    sys.cursor = {77, 77};
    sys.Advance(250);  // the wake watch leaves standby while lock-out stays checked
    // Checked one by one because this state fits no Mode: Lockon1 is checked, yet the tray shows
    // the normal icon.
    EXPECT_TRUE(p.f().Lockon1->Checked());
    EXPECT_EQ(p.state().StandbyActive, 0);
    EXPECT_EQ(p.Tray(), res::NormalIcon());
    EXPECT_FALSE(p.f().Timer2->Running());

    // Lockon1 is still checked after the wake tick, so this choice unchecks it instead of entering
    // lock-out again.
    p.ChooseMenu("Lock out");  // L -> W by the item
    EXPECT_FALSE(p.f().Lockon1->Checked());
    ExpectMode(p, Mode::Watching, "L -> W by item");
}

TEST(Modes, TransparencyShowsTheShadeInsteadOfOpeningAFile) {
    sim::SimSystem sys;
    SimProgram p(sys);
    p.ChooseMenu("Transparency");
    EXPECT_TRUE(p.f().UseTransparency1->Checked());
    // Goes through the same idle activation as the saver path; with the option checked the shade
    // window appears and the shell is not called.
    Activate(p);
    ExpectMode(p, Mode::Standby, "activated");
    EXPECT_TRUE(sys.shellOpens.empty());
    EXPECT_TRUE(p.shade().Visible());
}
