// PowerAlarmTest.cpp - power broadcasts seen by the message hook arm and disarm the alarm.
#include <gtest/gtest.h>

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
