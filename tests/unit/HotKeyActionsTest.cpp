// HotKeyActionsTest.cpp - the activation hotkey, the activation key box and WinLoop.
#include <gtest/gtest.h>

#include "SimProgram.h"

using namespace kes;
using namespace kes::test;

TEST(HotKeyActions, ActivationKeyStartsTheSaverInEveryMode) {
    for (const char* mode : {"watching", "standby", "lock out"}) {
        sim::SimSystem sys;
        SimProgram p(sys);
        p.f().CheckBox1->SetChecked(true);
        if (std::string(mode) == "standby") p.proc->ClickTray();
        if (std::string(mode) == "lock out") p.ChooseMenu("Lock out");
        sys.cursor = {9, 9};
        EXPECT_TRUE(sys.PressHotKey({}, plat::key::F(4))) << mode;
        EXPECT_FALSE(p.f().Lockon1->Checked()) << mode;
        EXPECT_TRUE(p.f().Standby1->Checked()) << mode;
        EXPECT_EQ(p.state().StandbyActive, 1) << mode;
        EXPECT_FALSE(p.f().Timer1->Running()) << mode;
        EXPECT_EQ(p.Tray(), res::StandbyIcon()) << mode;
        EXPECT_EQ(sys.shellOpens.size(), 1u) << mode;
        EXPECT_EQ(p.state().MouseLast, (plat::Point{9, 9})) << mode;  // wake watch from here
        EXPECT_EQ(p.f().Timer2->Interval(), 250u) << mode;
        // Again in standby: the saver starts again.
        EXPECT_TRUE(sys.PressHotKey({}, plat::key::F(4)));
        EXPECT_EQ(sys.shellOpens.size(), 2u) << mode;
    }
}

TEST(HotKeyActions, EveryEditOfTheKeyBoxReregisters) {
    sim::SimSystem sys;
    SimProgram p(sys);
    auto& box = *p.f().ComboBox1;
    const struct {
        const char* text;
        plat::Modifiers mods;
        uint8_t vk;
    } steps[] = {{"F", {}, 'F'}, {"F1", {}, plat::key::F(1)},
                 {"F12", {}, plat::key::F(12)}, {"Ctrl+F5", plat::Modifiers::Ctrl, plat::key::F(5)}};
    for (const auto& s : steps) {
        box.UserEdit(s.text);
        EXPECT_TRUE(sys.HotKeyRegistered(s.mods, s.vk)) << s.text;
        EXPECT_EQ(sys.HotKeyCount(), 2u) << s.text;  // the old one released; key 0 of WinLoop stays
    }
    box.UserSelect(1);  // "F2" from the list
    EXPECT_TRUE(sys.HotKeyRegistered({}, plat::key::F(2)));
    EXPECT_TRUE(sys.PressHotKey({}, plat::key::F(2)));
    EXPECT_EQ(p.state().StandbyActive, 1);
}

TEST(HotKeyActions, UnreadableKeyTextGivesKeyZero) {
    sim::SimSystem sys;
    SimProgram p(sys);
    p.f().ComboBox1->UserEdit("Hyper+Q");
    EXPECT_EQ(p.f().fisHotKey1->Key(), 0);
    // Key 0 is taken by the window-switching hotkey already: this one stays unregistered.
    EXPECT_FALSE(p.f().fisHotKey1->Registered());
    EXPECT_FALSE(sys.HotKeyRegistered({}, plat::key::F(4)));
    EXPECT_TRUE(sys.boxes.empty());
}

TEST(HotKeyActions, RestoredKeyTextIsNotAppliedAtStartUp) {
    sim::SimSystem sys;
    sys.files.Put(kIni, "[Form1]\r\nComboBox1.Text=F9\r\n");
    SimProgram p(sys);
    EXPECT_EQ(p.f().ComboBox1->Text(), "F9");
    EXPECT_TRUE(sys.HotKeyRegistered({}, plat::key::F(4)));
    EXPECT_FALSE(sys.HotKeyRegistered({}, plat::key::F(9)));
}

TEST(HotKeyActions, WinLoopSendsAltTabOnlyWhileOn) {
    sim::SimSystem sys;
    SimProgram p(sys);
    EXPECT_FALSE(sys.PressHotKey(kShift, plat::key::kDelete));  // off: not ours
    p.ChooseMenu("WinLoop");
    EXPECT_TRUE(p.f().WinLoop1->Checked());
    EXPECT_TRUE(p.f().CheckBox3->Checked());
    EXPECT_TRUE(sys.PressHotKey(kShift, plat::key::kDelete));
    const std::vector<sim::KeyEvent> altTab = {{p.proc->Pid(), plat::key::kAlt, plat::KeyAction::Press},
                                              {p.proc->Pid(), plat::key::kTab, plat::KeyAction::Press},
                                              {p.proc->Pid(), plat::key::kTab, plat::KeyAction::Release},
                                              {p.proc->Pid(), plat::key::kAlt, plat::KeyAction::Release}};
    EXPECT_EQ(sys.keys, altTab);

    p.f().CheckBox3->SetChecked(false);  // the check box switches the item and the key too
    EXPECT_FALSE(p.f().WinLoop1->Checked());
    EXPECT_EQ(p.f().fisHotKey2->Key(), 0);
    EXPECT_FALSE(sys.PressHotKey(kShift, plat::key::kDelete));

    p.f().CheckBox3->SetChecked(true);
    EXPECT_TRUE(p.f().WinLoop1->Checked());
    EXPECT_TRUE(sys.HotKeyRegistered(kShift, plat::key::kDelete));
    p.ChooseMenu("WinLoop");  // off again through the menu
    EXPECT_FALSE(p.f().CheckBox3->Checked());
    EXPECT_FALSE(sys.HotKeyRegistered(kShift, plat::key::kDelete));
}

// With WinLoop off the switching receiver holds key 0, and until the window is first opened
// the keep-awake key is 0 too: the tick's own press must not send Alt+Tab.
TEST(HotKeyActions, KeepAwakePressOfKeyZeroSwitchesNoWindows) {
    sim::SimSystem sys;
    SimProgram p(sys);
    ASSERT_EQ(p.state().KeepAwakeKey, 0);
    ASSERT_TRUE(sys.HotKeyRegistered(plat::Modifiers::None, 0));
    p.f().IdleMouseMinutes->SetValue(5);
    sys.Advance(59000);
    const std::vector<sim::KeyEvent> keepAwake = {{p.proc->Pid(), 0, plat::KeyAction::Press},
                                                 {p.proc->Pid(), 0, plat::KeyAction::Release}};
    EXPECT_EQ(sys.keys, keepAwake);
}
