// TrayMenuTest.cpp - the tray icon's clicks and its seven-item menu.
#include <gtest/gtest.h>

#include <functional>

#include "SimProgram.h"

using namespace kes;
using namespace kes::test;

// Works the tray icon as a user would and checks the program's state, icon and settings
// afterwards. The menu is reached by two routes: the program's own popup, through ChooseMenu and
// LastMenu, and a mirror for a desktop that draws the menu itself, through TrayMenu and
// PickTrayMenu. The popup serves as the reference, so after a change the mirror must show the same
// entries. MenusShown counts popups only, which tells the two routes apart.
TEST(TrayMenu, RightClickOpensTheSevenItemsInOrderAndNeverToggles) {
    sim::SimSystem sys;
    sys.files.Put(kIni, "[Form1]\r\nWinLoop1.Checked=TRUE\r\nStandby1.Checked=TRUE\r\n");
    SimProgram p(sys);
    p.ChooseMenu("");  // open, then close without choosing
    EXPECT_EQ(p.proc->MenusShown(), 1);
    EXPECT_EQ(p.state().StandbyActive, 0);

    const auto& menu = p.proc->LastMenu();
    const std::vector<std::string> captions = {"Quit", "Prefs", "WinLoop", "Power monitor",
                                               "Transparency", "Lock out", "Standby"};
    ASSERT_EQ(menu.size(), captions.size());
    // A null entry marks the item that must have no picture.
    const plat::Picture* pictures[] = {&res::QuitPicture(), &res::PrefsPicture(),
                                       &res::WinLoopPicture(), &res::PowerPicture(),
                                       &res::TransparencyPicture(), &res::LockoutPicture(), nullptr};
    for (size_t i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(menu[i].caption, captions[i]);
        if (pictures[i]) {
            ASSERT_NE(menu[i].picture, nullptr) << captions[i];
            // Compares the pictures by content, since the menu may hold its own copy. The ASSERT
            // before it keeps a null pointer from being followed.
            EXPECT_EQ(*menu[i].picture, *pictures[i]) << captions[i];
        } else {
            EXPECT_EQ(menu[i].picture, nullptr);
        }
    }
    // Checks as restored: the Standby check shows although the program is watching.
    EXPECT_TRUE(menu[2].checked);
    EXPECT_TRUE(menu[6].checked);
    EXPECT_FALSE(menu[0].checked);
}

TEST(TrayMenu, LeftClickTogglesAndADoubleClickCountsOnce) {
    sim::SimSystem sys;
    SimProgram p(sys);
    p.proc->ClickTray();
    EXPECT_EQ(p.Tray(), res::StandbyIcon());
    EXPECT_EQ(p.proc->MenusShown(), 0);
    // The click before left the program in standby. Counted once, the double click returns it to
    // watching (0); counted twice, it would end in standby again (1).
    p.proc->DoubleClickTray();
    EXPECT_EQ(p.state().StandbyActive, 0);
    EXPECT_EQ(p.Tray(), res::NormalIcon());
}

TEST(TrayMenu, TransparencyToggledTwiceChangesNothing) {
    sim::SimSystem sys;
    SimProgram p(sys);
    p.ChooseMenu("Transparency");
    EXPECT_TRUE(p.f().UseTransparency1->Checked());
    p.ChooseMenu("Transparency");
    EXPECT_FALSE(p.f().UseTransparency1->Checked());
    EXPECT_EQ(p.state().StandbyActive, 0);
    EXPECT_EQ(p.Tray(), res::NormalIcon());
    EXPECT_TRUE(sys.shellOpens.empty());
}

TEST(TrayMenu, QuitLeavesAtOnceThroughTheExitPath) {
    sim::SimSystem sys;
    SimProgram p(sys);
    // Sets something that differs from the start, so the saved file can show that the exit wrote
    // the current state.
    p.f().CheckBox1->SetChecked(true);
    p.ChooseMenu("Quit");
    EXPECT_TRUE(p.proc->Exited());
    EXPECT_EQ(p.proc->ExitCode(), 0);
    EXPECT_EQ(p.proc->TrayIconCount(), 0);
    EXPECT_EQ(sys.HotKeyCount(), 0u);
    auto ini = sys.files.Get(kIni);
    ASSERT_TRUE(ini);
    // The Shade window is destroyed first, so its section comes first in a new file.
    EXPECT_LT(ini->find("[TransForm1]"), ini->find("[Form1]"));
    EXPECT_NE(ini->find("CheckBox1.Checked=TRUE"), std::string::npos);
    // Nothing runs after the exit: time passes without ticks.
    sys.Advance(600000);
    // The time advanced covers ten Timer1 intervals of 59000, enough for a timer left running to
    // show itself.
    EXPECT_TRUE(sys.keys.empty());
}

namespace {
// The entries as the program's own popup shows them now (opened and closed unpicked).
std::vector<plat::MenuEntry> PopupNow(SimProgram& p) {
    // Opening the popup raises MenusShown, so a test that expects no popup cannot use this helper.
    // The entries are returned as a copy and stay as they are when the next popup replaces
    // LastMenu.
    p.ChooseMenu("");
    return p.proc->LastMenu();
}

void ExpectSameMenu(const std::vector<plat::MenuEntry>& mirror, const std::vector<plat::MenuEntry>& popup) {
    // The loop indexes both lists by the popup's size, so unequal sizes must stop here. A failed
    // ASSERT leaves only this function; the calling test goes on to its next change.
    ASSERT_EQ(mirror.size(), popup.size());
    for (size_t i = 0; i < popup.size(); ++i) {
        SCOPED_TRACE(popup[i].caption);
        EXPECT_EQ(mirror[i].caption, popup[i].caption);
        EXPECT_EQ(mirror[i].checked, popup[i].checked);
        EXPECT_EQ(mirror[i].enabled, popup[i].enabled);
        EXPECT_EQ(mirror[i].essential, popup[i].essential);
        // Both pictures must be null or neither, which lets the check of one pointer below cover
        // both.
        ASSERT_EQ(mirror[i].picture == nullptr, popup[i].picture == nullptr);
        if (popup[i].picture) {
            EXPECT_EQ(*mirror[i].picture, *popup[i].picture);
        }
    }
}
}  // namespace

// A desktop that shows the menu itself gets it before any click, and again after every change.
TEST(TrayMenu, TheMirrorFollowsEveryChangeOfTheMenu) {
    sim::SimSystem sys;
    sys.files.Put(kIni, "[Form1]\r\nPowerMonitor1.Checked=TRUE\r\nLockon1.Checked=TRUE\r\n");
    SimProgram p(sys);
    EXPECT_EQ(p.proc->MenusShown(), 0);
    // The fixed indexes below rely on this size.
    ASSERT_EQ(p.proc->TrayMenu().size(), 7u);
    EXPECT_TRUE(p.proc->TrayMenu()[3].checked);   // restored
    EXPECT_FALSE(p.proc->TrayMenu()[5].checked);  // Lock out cleared at start
    EXPECT_TRUE(p.proc->TrayMenu()[0].essential && p.proc->TrayMenu()[1].essential);
    ExpectSameMenu(p.proc->TrayMenu(), PopupNow(p));

    struct Change {
        const char* what;
        std::function<void(SimProgram&)> apply;
    };
    // The changes are applied to one program and pile up, so the order of the rows matters: the
    // item must be disabled before it is enabled again, and the checks after the loop see the sum
    // of them all.
    const Change changes[] = {
        {"a check from a handler", [](SimProgram& q) { q.proc->ClickTray(); }},  // Standby checked
        {"a check from Prefs", [](SimProgram& q) { q.f().CheckBox3->SetChecked(true); }},  // WinLoop
        {"a picture", [](SimProgram& q) { q.f().Lockon1->SetBitmapName("Quit"); }},
        {"a picture taken away", [](SimProgram& q) { q.f().Prefs1->SetBitmapName(""); }},
        {"an item disabled", [](SimProgram& q) { q.f().Standby1->SetEnabled(false); }},
        {"an item enabled again", [](SimProgram& q) { q.f().Standby1->SetEnabled(true); }},
        {"an item hidden", [](SimProgram& q) { q.f().WinLoop1->SetVisible(false); }},
        {"a caption", [](SimProgram& q) { q.f().Quit1->SetCaption("Exit"); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply(p);
        ExpectSameMenu(p.proc->TrayMenu(), PopupNow(p));
    }
    EXPECT_TRUE(p.proc->TrayMenu()[5].checked);  // Standby, WinLoop hidden
    // Hiding WinLoop, index 2, moves the later items up by one. Lock out goes from 5 to 4 and
    // carries the Quit picture it was given.
    EXPECT_EQ(*p.proc->TrayMenu()[4].picture, res::QuitPicture());
    // Prefs stands before the hidden item and keeps index 1.
    EXPECT_EQ(p.proc->TrayMenu()[1].picture, nullptr);
}

TEST(TrayMenu, APickThroughTheMirrorRunsTheItemsHandlerOnce) {
    sim::SimSystem sys;
    SimProgram p(sys);
    ASSERT_TRUE(p.proc->PickTrayMenu("Transparency"));
    EXPECT_TRUE(p.f().UseTransparency1->Checked());  // toggled once, not twice
    // The handler's change must also come back to the mirror, not just reach the item.
    EXPECT_TRUE(p.proc->TrayMenu()[4].checked);

    ASSERT_TRUE(p.proc->PickTrayMenu("Prefs"));
    EXPECT_TRUE(p.f().Visible());
    EXPECT_EQ(p.proc->MenusShown(), 0);  // the desktop showed the menu, not the program
    EXPECT_EQ(p.state().StandbyActive, 0);

    // A disabled item does nothing, as in the popup.
    p.f().Standby1->SetEnabled(false);
    // The pick returns true for a disabled item too, so only the state tells whether the handler
    // ran.
    ASSERT_TRUE(p.proc->PickTrayMenu("Standby"));
    EXPECT_EQ(p.state().StandbyActive, 0);
    p.f().Standby1->SetEnabled(true);
    // The same pick now takes effect, which shows that the disabled flag alone held it back.
    ASSERT_TRUE(p.proc->PickTrayMenu("Standby"));
    EXPECT_EQ(p.state().StandbyActive, 1);

    p.f().CheckBox1->SetChecked(true);
    ASSERT_TRUE(p.proc->PickTrayMenu("Quit"));
    EXPECT_TRUE(p.proc->Exited());
    auto ini = sys.files.Get(kIni);
    ASSERT_TRUE(ini);
    EXPECT_NE(ini->find("CheckBox1.Checked=TRUE"), std::string::npos);
}
