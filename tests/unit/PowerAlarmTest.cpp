// PowerAlarmTest.cpp - power broadcasts seen by the message hook arm and disarm the alarm.
#include <gtest/gtest.h>

#include <vector>

#include "SimProgram.h"

using namespace kes;
using namespace kes::test;

TEST(PowerAlarm, MainsLossArmsTheAlarmAfterTheDelayAndMainsBackDisarms) {
    sim::SimSystem sys;
    sys.files.Put(kIni, "[Form1]\r\nPwrFailDelay1.Text=3\r\nCheckBox4.Checked=TRUE\r\n");
    SimProgram p(sys);
    EXPECT_TRUE(p.f().PowerMonitor1->Checked());  // the restored check box checked the item

    sys.acLine = 0;
    p.proc->PostPowerBroadcast();
    EXPECT_TRUE(p.state().PowerAlarmArmed);
    EXPECT_EQ(p.f().Timer2->Interval(), 3000u);
    sys.Advance(2999);
    EXPECT_TRUE(sys.sounds.empty());
    sys.Advance(1);
    sys.Advance(3000);
    ASSERT_EQ(sys.sounds.size(), 2u);
    EXPECT_EQ(sys.sounds[0].name, "Alarm.wav");
    EXPECT_EQ(sys.sounds[0].mode, plat::SoundMode::Async);

    sys.acLine = 1;
    p.proc->PostPowerBroadcast();
    EXPECT_FALSE(p.state().PowerAlarmArmed);
    EXPECT_FALSE(p.f().Timer2->Running());
}

TEST(PowerAlarm, NothingHappensWithTheMonitorOffOrAFailedQuery) {
    sim::SimSystem sys;
    SimProgram p(sys);
    sys.acLine = 0;
    p.proc->PostPowerBroadcast();  // monitor off
    EXPECT_FALSE(p.state().PowerAlarmArmed);
    p.ChooseMenu("Power monitor");
    EXPECT_TRUE(p.f().CheckBox4->Checked());
    sys.acLine = std::nullopt;  // the status query fails
    p.proc->PostPowerBroadcast();
    EXPECT_FALSE(p.state().PowerAlarmArmed);
    p.ChooseMenu("Power monitor");
    EXPECT_FALSE(p.f().CheckBox4->Checked());
}

namespace {

// What happens to the program, one step at a time.
struct Step {
    enum Kind { Report, QueryFails, HotKey, MoveMouse, MenuToggle, UncheckBox, Wait } kind;
    int value = 0;  // Report: the line status; Wait: milliseconds
};

struct AlarmCase {
    const char* name;
    const char* settings;  // the [Form1] keys beyond the key text
    std::vector<Step> steps;
    // Afterwards:
    bool armed;
    uint32_t timer2;  // 0: stopped
    size_t sounds;
    int32_t standby;
    bool monitor;  // the menu item and the check box alike
};

Step Report(int line) { return {Step::Report, line}; }
Step Wait(int ms) { return {Step::Wait, ms}; }
const Step kQueryFails{Step::QueryFails};
const Step kHotKey{Step::HotKey};  // F4: standby, with the wake watch when CheckBox1 is on
const Step kMoveMouse{Step::MoveMouse};
const Step kMenuToggle{Step::MenuToggle};
const Step kUncheckBox{Step::UncheckBox};  // the user clicks the checked box in the window

const char* const kOn2 = "CheckBox4.Checked=TRUE\r\nPwrFailDelay1.Text=2\r\n";
const char* const kOn3Wake = "CheckBox4.Checked=TRUE\r\nPwrFailDelay1.Text=3\r\nCheckBox1.Checked=TRUE\r\n";

}  // namespace

TEST(PowerAlarm, SharpEdges) {
    const AlarmCase cases[] = {
        {"delay 0 arms, but no tick comes", "CheckBox4.Checked=TRUE\r\n",
         {Report(0), Wait(30000)}, true, 0, 0, 0, true},
        {"a delay too long for 32-bit milliseconds waits the longest a timer can, never wraps",
         "CheckBox4.Checked=TRUE\r\nPwrFailDelay1.Text=4294968\r\n",
         {Report(0), Wait(30000)}, true, 4294967295u, 0, 0, true},
        {"an unknown line status leaves an armed alarm sounding", kOn2,
         {Report(0), Report(255), Report(2), Wait(4000)}, true, 2000, 2, 0, true},
        {"an unknown line status does not arm", kOn2,
         {Report(255), Report(128), Wait(4000)}, false, 0, 0, 0, true},
        {"a failed status query leaves an armed alarm sounding", kOn2,
         {Report(0), kQueryFails, Wait(4000)}, true, 2000, 2, 0, true},
        {"a repeated offline report keeps the countdown", kOn2,
         {Report(0), Wait(1500), Report(0), Wait(500)}, true, 2000, 1, 0, true},
        {"switched on while on battery: silent until the next report", "",
         {Report(0), kMenuToggle, Wait(30000)}, false, 0, 0, 0, true},
        {"mains back with the monitor off stops Timer2 and so the wake watch",
         "CheckBox1.Checked=TRUE\r\n",
         {kHotKey, Report(1), kMoveMouse, Wait(1000)}, false, 0, 0, 1, false},
        {"unchecking the box stops a sounding alarm", kOn2,
         {Report(0), Wait(4000), kUncheckBox, Wait(10000)}, false, 0, 2, 0, false},
        {"the menu item stops a sounding alarm and a wake watch", kOn3Wake,
         {kHotKey, Report(0), kMenuToggle, kMoveMouse, Wait(4000)}, false, 0, 0, 1, false},
        {"a wake watch started while armed only sounds the alarm, four times a second", kOn3Wake,
         {Report(0), kHotKey, kMoveMouse, Wait(1000)}, true, 250, 4, 1, true},
        {"arming replaces a running wake watch", kOn3Wake,
         {kHotKey, Report(0), kMoveMouse, Wait(3000)}, true, 3000, 1, 1, true},
    };
    for (const AlarmCase& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimSystem sys;
        sys.files.Put(kIni, std::string("[Form1]\r\nComboBox2.Text=5F\r\n") + c.settings);
        SimProgram p(sys);
        for (const Step& s : c.steps) {
            switch (s.kind) {
                case Step::Report:
                    sys.acLine = uint8_t(s.value);
                    p.proc->PostPowerBroadcast();
                    break;
                case Step::QueryFails:
                    sys.acLine = std::nullopt;
                    p.proc->PostPowerBroadcast();
                    break;
                case Step::HotKey: ASSERT_TRUE(sys.PressHotKey(plat::Modifiers::None, plat::key::F(4))); break;
                case Step::MoveMouse: sys.MoveCursor({sys.cursor.x + 40, sys.cursor.y}); break;
                case Step::MenuToggle: p.ChooseMenu("Power monitor"); break;
                case Step::UncheckBox: {
                    p.ChooseMenu("Prefs");
                    sim::SimControl* box = p.proc->ControlByText("Power failure alarm delay seconds:");
                    ASSERT_NE(box, nullptr);
                    ASSERT_TRUE(box->state().checked);
                    box->Click();
                    EXPECT_FALSE(box->state().checked);
                    break;
                }
                case Step::Wait: sys.Advance(s.value); break;
            }
        }
        EXPECT_EQ(p.state().PowerAlarmArmed, c.armed);
        EXPECT_EQ(p.f().Timer2->Running() ? p.f().Timer2->Interval() : 0u, c.timer2);
        EXPECT_EQ(sys.sounds.size(), c.sounds);
        EXPECT_EQ(p.state().StandbyActive, c.standby);
        EXPECT_EQ(p.f().PowerMonitor1->Checked(), c.monitor);
        EXPECT_EQ(p.f().CheckBox4->Checked(), c.monitor);
        EXPECT_TRUE(sys.boxes.empty());
    }
}
