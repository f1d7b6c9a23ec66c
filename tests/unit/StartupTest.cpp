// StartupTest.cpp - start-up order, the single-instance guard and the screen-saver path rule.
#include <gtest/gtest.h>

#include "SimProgram.h"

using namespace kes;
using namespace kes::test;

// Builds a whole program on a simulated system and looks at the state it is in once the SimProgram
// constructor has returned. A case that needs saved settings or a troubled mutex prepares the
// SimSystem first, because start-up reads both during construction. Two programs built on one
// SimSystem share its mutexes, hotkeys, files and message boxes, which is how the guard meets a
// second process. The exit path is recognised by its traces: the tray icon is gone and the
// settings file has been written.
TEST(Startup, BeginsWatchingWithNothingVisible) {
    sim::SimSystem sys;
    sys.cursor = {300, 200};
    SimProgram p(sys);

    EXPECT_FALSE(p.Terminated());
    for (auto* w : p.proc->Windows()) EXPECT_FALSE(w->Visible());
    ASSERT_EQ(p.proc->TrayIconCount(), 1);
    EXPECT_EQ(p.Tray(), res::NormalIcon());

    const app::RunState& s = p.state();
    EXPECT_EQ(s.MouseNow, (plat::Point{300, 200}));
    EXPECT_EQ(s.MouseLast, s.MouseNow);
    // No simulated time has passed yet, so this one tick is counted by start-up itself.
    EXPECT_EQ(s.IdleTicks, 1);
    EXPECT_EQ(s.StandbyActive, 0);
    EXPECT_EQ(s.KeepAwakeKey, 0);
    EXPECT_FALSE(s.PowerAlarmArmed);
    EXPECT_EQ(s.IdleTickInterval, 57000);

    EXPECT_TRUE(p.f().Timer1->Running());
    // The timer starts at 59000 while IdleTickInterval above is 57000. They are separate values
    // and each is pinned on its own.
    EXPECT_EQ(p.f().Timer1->Interval(), 59000u);
    EXPECT_FALSE(p.f().Timer2->Running());
    EXPECT_TRUE(p.f().fisHotKey1->Registered());
    EXPECT_TRUE(sys.HotKeyRegistered({}, plat::key::F(4)));
    // The window-switching hotkey holds key 0, which registers "no modifiers, key 0".
    EXPECT_EQ(p.f().fisHotKey2->Key(), 0);
    EXPECT_TRUE(sys.HotKeyRegistered({}, 0));
    EXPECT_TRUE(sys.boxes.empty());
}

TEST(Startup, TitleComesFromTheExecutableName) {
    // The rows together fix the rule: take what follows the last slash or backslash, cut it at its
    // first dot, keep the first letter and lower the rest. MyTool.exe gives Mytool and my.tool.exe
    // gives my, while the dot in the folder a.b cuts nothing.
    const struct {
        const char* exe;
        const char* title;
    } cases[] = {
        {"C:\\Tools\\KESTRUNE.EXE", "Kestrune"},
        {"D:\\Tools\\MyTool.exe", "Mytool"},
        {"C:\\a.b\\my.tool.exe", "my"},
        {"kestrune.exe", "kestrune"},
        {"C:/x/Z", "Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(TitleFromExeName(c.exe), c.title) << c.exe;
}

TEST(Startup, SecondInstanceIsRefusedAndStillLeavesThroughTheExitPath) {
    sim::SimSystem sys;
    SimProgram first(sys);
    // The first program is still alive here, so the second finds the name taken.
    SimProgram second(sys);

    ASSERT_EQ(sys.boxes.size(), 1u);
    EXPECT_EQ(sys.boxes[0].pid, second.proc->Pid());
    EXPECT_FALSE(sys.boxes[0].error);
    EXPECT_EQ(sys.boxes[0].text, "You can only have one instance of [KESTRUNE] running at one time.");
    EXPECT_TRUE(second.Terminated());
    EXPECT_FALSE(first.Terminated());

    // The refused one has its tray icon until it leaves; leaving saves its windows.
    EXPECT_EQ(second.proc->TrayIconCount(), 1);
    second.End();
    EXPECT_EQ(second.proc->TrayIconCount(), 0);
    EXPECT_TRUE(sys.files.Get(kIni).has_value());

    // The first goes on undisturbed.
    EXPECT_EQ(first.proc->TrayIconCount(), 1);
    // The exit of the refused program must not release the F4 that belongs to the first one.
    EXPECT_TRUE(sys.PressHotKey({}, plat::key::F(4)));
    EXPECT_EQ(first.state().StandbyActive, 1);
}

TEST(Startup, RefusalTextUpperCasesOnlyAsciiLetters) {
    sim::SimSystem sys;
    const std::string exe = "C:\\x\\Ab\xE9z-1.exe";  // a Latin-1 e-acute in the name
    SimProgram first(sys, exe);
    SimProgram second(sys, exe);
    ASSERT_EQ(sys.boxes.size(), 1u);
    // Latin-1 upper-casing would turn byte E9 into C9. It has to stay as it is, while the b and z
    // beside it become B and Z.
    EXPECT_EQ(sys.boxes[0].text, "You can only have one instance of [AB\xE9Z-1] running at one time.");
}

TEST(Startup, MutexThatCannotBeHadRefusesTheInstance) {
    // One row for each of the guard's three tests.
    enum class Trouble { CreationFails, NameExists, TakenBeforeTheWait };
    for (Trouble t : {Trouble::CreationFails, Trouble::NameExists, Trouble::TakenBeforeTheWait}) {
        sim::SimSystem sys;
        switch (t) {
            case Trouble::CreationFails: sys.failMutexCreation = true; break;
            // The mutex goes by the title form of the name, Kestrune; only the box shows it in
            // capitals.
            case Trouble::NameExists: sys.HoldMutexElsewhere("Kestrune"); break;
            // New to this program, but another thread holds it for the whole wait.
            case Trouble::TakenBeforeTheWait: sys.HoldMutexOnCreation("Kestrune"); break;
        }
        SimProgram p(sys);
        ASSERT_EQ(sys.boxes.size(), 1u) << int(t);
        EXPECT_EQ(sys.boxes[0].text, "You can only have one instance of [KESTRUNE] running at one time.");
        EXPECT_TRUE(p.Terminated()) << int(t);
        if (t == Trouble::TakenBeforeTheWait) {
            // The refusal must come from the wait alone in this row. With AlreadyExisted true it
            // would merely repeat the NameExists row.
            EXPECT_FALSE(p.f().InstanceMutex->AlreadyExisted());
        }
    }
}

TEST(Startup, ScreenSaverPathRuleKeepsOnlyTextsWithDriveColonBackslash) {
    // The last row shows that the drive, colon and backslash may stand anywhere in the text. A
    // share path has no drive and falls back to the default.
    const struct {
        const char* restored;
        const char* expected;
    } cases[] = {
        {nullptr, "C:\\WINDOWS\\System32\\scrnsave.scr"},
        {"D:\\Savers\\stars.scr", "D:\\Savers\\stars.scr"},
        {"stars.scr", "C:\\WINDOWS\\System32\\scrnsave.scr"},
        {"D:stars.scr", "C:\\WINDOWS\\System32\\scrnsave.scr"},  // a drive, but no colon and backslash
        {"\\\\server\\share\\stars.scr", "C:\\WINDOWS\\System32\\scrnsave.scr"},
        {"prefix D:\\in\\middle.scr", "prefix D:\\in\\middle.scr"},
    };
    for (const auto& c : cases) {
        sim::SimSystem sys;
        // A null row writes no file at all, which tests the default on a first start.
        if (c.restored) sys.files.Put(kIni, std::string("[Form1]\r\nEdit1.Text=") + c.restored + "\r\n");
        SimProgram p(sys);
        EXPECT_EQ(p.f().Edit1->Text(), c.expected) << (c.restored ? c.restored : "(no file)");
    }
}

TEST(Startup, LockOutNeverSurvivesARestartButWinLoopDoes) {
    sim::SimSystem sys;
    // The file names CheckBox3 only, so the check on WinLoop1 has to be carried over from it.
    sys.files.Put(kIni, "[Form1]\r\nLockon1.Checked=TRUE\r\nCheckBox3.Checked=TRUE\r\n");
    SimProgram p(sys);
    EXPECT_FALSE(p.f().Lockon1->Checked());
    EXPECT_EQ(p.Tray(), res::NormalIcon());
    EXPECT_TRUE(p.f().WinLoop1->Checked());
    // 0x202E is the Shift flag 0x2000 plus key 0x2E, Delete; the next check asks for the same pair
    // as separate values.
    EXPECT_EQ(p.f().fisHotKey2->Key(), 0x202E);
    EXPECT_TRUE(sys.HotKeyRegistered(kShift, plat::key::kDelete));
}

TEST(Startup, EndOfSessionIsAgreedToAndLeavesThroughTheExitPath) {
    sim::SimSystem sys;
    SimProgram p(sys);
    // Changes a setting after start-up, so that finding it in the file proves the save happened on
    // the way out.
    p.f().CheckBox1->SetChecked(true);
    p.proc->EndSession();
    EXPECT_TRUE(p.proc->Exited());
    EXPECT_EQ(p.proc->TrayIconCount(), 0);
    EXPECT_EQ(sys.HotKeyCount(), 0u);
    auto ini = sys.files.Get(kIni);
    ASSERT_TRUE(ini.has_value());
    EXPECT_NE(ini->find("[TransForm1]"), std::string::npos);
    EXPECT_NE(ini->find("CheckBox1.Checked=TRUE"), std::string::npos);
    EXPECT_TRUE(sys.boxes.empty());
}
