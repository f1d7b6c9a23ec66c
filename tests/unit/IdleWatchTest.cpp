// IdleWatchTest.cpp - the idle tick, the threshold, the keep-awake key and its text.
#include <gtest/gtest.h>

#include "SimProgram.h"

using namespace kes;
using namespace kes::test;

namespace {

constexpr int64_t kFirst = 59000;
constexpr int64_t kLater = 57000;

// Key presses and releases the program injected, as (vk, up) pairs.
std::vector<std::pair<int, bool>> Keys(const sim::SimSystem& sys) {
    std::vector<std::pair<int, bool>> out;
    for (const auto& k : sys.keys) out.emplace_back(k.vk, k.action == plat::KeyAction::Release);
    return out;
}

void SetThreshold(SimProgram& p, int n) { p.f().IdleMouseMinutes->SetValue(n); }

}  // namespace

TEST(IdleWatch, ThresholdCountsStillTicksAfterTheLastMovement) {
    // threshold -> the still tick that activates (ticks before it press the key)
    const struct {
        int threshold;
        int activatingTick;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}};
    for (const auto& c : cases) {
        sim::SimSystem sys;
        SimProgram p(sys);
        SetThreshold(p, c.threshold);
        for (int tick = 1; tick <= c.activatingTick; ++tick) {
            sys.Advance(kFirst);
            EXPECT_EQ(p.state().IdleTicks, tick + 1) << c.threshold << " tick " << tick;
            bool activated = tick == c.activatingTick;
            EXPECT_EQ(p.state().StandbyActive, activated ? 1 : 0) << c.threshold << " tick " << tick;
            EXPECT_EQ(sys.keys.size(), size_t(2 * (activated ? tick - 1 : tick)));
        }
        ASSERT_EQ(sys.shellOpens.size(), 1u);
        EXPECT_FALSE(p.f().Timer1->Running());
        // Standby: no more ticks, no more keys.
        sys.Advance(10 * kFirst);
        EXPECT_EQ(sys.keys.size(), size_t(2 * (c.activatingTick - 1)));
    }
}

TEST(IdleWatch, KeepAwakeKeyIsPressedThenReleased) {
    sim::SimSystem sys;
    SimProgram p(sys);
    p.f().ComboBox2->UserSelect(0);  // "5F"
    SetThreshold(p, 5);
    sys.Advance(kFirst);
    EXPECT_EQ(Keys(sys), (std::vector<std::pair<int, bool>>{{0x5F, false}, {0x5F, true}}));
}

TEST(IdleWatch, MovementInEitherAxisResetsButAwayAndBackIsStill) {
    sim::SimSystem sys;
    sys.cursor = {100, 100};
    SimProgram p(sys);
    SetThreshold(p, 10);

    sys.Advance(kFirst);
    EXPECT_EQ(p.state().IdleTicks, 2);
    sys.cursor = {100, 101};  // one pixel in Y
    sys.Advance(kFirst);
    EXPECT_EQ(p.state().IdleTicks, 1);
    EXPECT_EQ(p.state().MouseLast, (plat::Point{100, 101}));
    sys.cursor = {500, 500};
    sys.Advance(kFirst / 2);
    sys.cursor = {100, 101};  // back to the same pixel before the tick
    sys.Advance(kFirst / 2);
    EXPECT_EQ(p.state().IdleTicks, 2);
}

TEST(IdleWatch, LockOutPressesEveryTickAndNeverActivates) {
    sim::SimSystem sys;
    SimProgram p(sys);
    SetThreshold(p, 1);
    p.ChooseMenu("Lock out");
    for (int i = 0; i < 5; ++i) sys.Advance(kLater);
    EXPECT_EQ(p.state().IdleTicks, 1);
    EXPECT_EQ(sys.keys.size(), 10u);
    EXPECT_TRUE(sys.shellOpens.empty());
}

TEST(IdleWatch, FirstResumptionSwitchesTo57SecondsAndTheCountCarriesOver) {
    sim::SimSystem sys;
    SimProgram p(sys);
    SetThreshold(p, 2);
    sys.Advance(kFirst - 1);
    EXPECT_TRUE(sys.keys.empty());
    sys.Advance(1);
    EXPECT_EQ(sys.keys.size(), 2u);
    sys.Advance(kFirst);  // activates
    EXPECT_EQ(p.state().StandbyActive, 1);
    EXPECT_EQ(p.state().IdleTicks, 3);

    p.proc->ClickTray();  // leave standby by hand
    EXPECT_EQ(p.f().Timer1->Interval(), 57000u);
    // The count was not reset and the cursor has not moved: the first tick activates again.
    sys.Advance(kLater - 1);
    EXPECT_EQ(p.state().StandbyActive, 0);
    sys.Advance(1);
    EXPECT_EQ(p.state().StandbyActive, 1);
    EXPECT_EQ(sys.shellOpens.size(), 2u);
}

TEST(IdleWatch, ResumingAgainWithTheSameIntervalKeepsTheCountdown) {
    sim::SimSystem sys;
    SimProgram p(sys);
    p.proc->ClickTray();
    p.proc->ClickTray();  // resumed: 57 s from now
    sys.Advance(30000);
    p.ChooseMenu("Lock out");  // sets 57000 again: no restart
    sys.Advance(kLater - 30000);
    EXPECT_EQ(sys.keys.size(), 2u);
}

TEST(IdleWatch, KeepAwakeKeyTextIsHexadecimal) {
    const struct {
        const char* text;
        int key;        // -1: unreadable
    } cases[] = {{"5F", 95}, {"1ff", 255}, {"100", 0}, {"8f", 143}, {"G1", -1}, {"", -1},
                 {" 5", -1}, {"$5", -1}, {"1FFFFFFFF", -1}};
    for (const auto& c : cases) {
        sim::SimSystem sys;
        SimProgram p(sys);
        p.state().KeepAwakeKey = 7;
        p.f().ComboBox2->UserEdit(c.text);
        if (c.key >= 0) {
            EXPECT_EQ(p.state().KeepAwakeKey, c.key) << c.text;
            EXPECT_TRUE(sys.boxes.empty()) << c.text;
        } else {
            EXPECT_EQ(p.state().KeepAwakeKey, 7) << c.text;
            ASSERT_EQ(sys.boxes.size(), 1u) << c.text;
            EXPECT_TRUE(sys.boxes[0].error);
            EXPECT_EQ(sys.boxes[0].caption, "Kestrune");
            EXPECT_EQ(sys.boxes[0].text, std::string("'$") + c.text + "' is not a valid integer value.");
            EXPECT_FALSE(p.Terminated());  // the program goes on
        }
    }
}

TEST(IdleWatch, TypingIntoTheKeyBoxReadsEveryCharacter) {
    sim::SimSystem sys;
    SimProgram p(sys);
    p.f().ComboBox2->UserEdit("8");
    EXPECT_EQ(p.state().KeepAwakeKey, 8);
    p.f().ComboBox2->UserEdit("8F");
    EXPECT_EQ(p.state().KeepAwakeKey, 143);
}

TEST(IdleWatch, FirstOpeningOfPreferencesOnAFirstRunReportsTheEmptyKeyText) {
    sim::SimSystem sys;
    SimProgram p(sys);
    p.ChooseMenu("Prefs");
    ASSERT_EQ(sys.boxes.size(), 1u);
    EXPECT_EQ(sys.boxes[0].text, "'$' is not a valid integer value.");
    EXPECT_EQ(p.state().KeepAwakeKey, 0);
    // The window opened all the same, topmost, with the cursor on its Hide button.
    auto* w = p.proc->WindowByCaption("Kestrune");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Visible());
    EXPECT_TRUE(w->topmost());
}

TEST(IdleWatch, RestoredKeyTextIsNotReadAtStartUp) {
    sim::SimSystem sys;
    sys.files.Put(kIni, "[Form1]\r\nComboBox2.Text=5F\r\nIdleMouseMinutes.Text=1\r\n");
    SimProgram p(sys);
    EXPECT_EQ(p.f().ComboBox2->Text(), "5F");
    EXPECT_EQ(p.state().KeepAwakeKey, 0);
    EXPECT_EQ(p.f().IdleMouseMinutes->Value(), 1);
}
