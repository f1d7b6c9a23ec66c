// TrayMenuTest.cpp - the tray icon's clicks and its seven-item menu.
#include <gtest/gtest.h>

#include "SimProgram.h"

using namespace kes;
using namespace kes::test;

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
    const plat::Picture* pictures[] = {&res::QuitPicture(), &res::PrefsPicture(),
                                       &res::WinLoopPicture(), &res::PowerPicture(),
                                       &res::TransparencyPicture(), &res::LockoutPicture(), nullptr};
    for (size_t i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(menu[i].caption, captions[i]);
        if (pictures[i]) {
            ASSERT_NE(menu[i].picture, nullptr) << captions[i];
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
    EXPECT_TRUE(sys.keys.empty());
}
