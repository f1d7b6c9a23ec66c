// RequestsTest.cpp - requests from outside (the command line asking the running instance) do what their
// tray menu item or the activation hotkey does.
#include <gtest/gtest.h>

#include "SimProgram.h"

using namespace kes;
using namespace kes::test;

namespace {

// What a user can see of the modes and the windows.
struct Seen {
    int standbyActive;
    bool standbyChecked, lockChecked, timer1Running, prefsShown;
    plat::Picture tray;
    size_t saverOpens;
    friend bool operator==(const Seen&, const Seen&) = default;
};

Seen Look(SimProgram& p) {
    sim::SimWindow* prefs = p.proc->WindowByCaption("Kestrune");
    return {p.state().StandbyActive, p.f().Standby1->Checked(), p.f().Lockon1->Checked(),
            p.f().Timer1->Running(),  prefs && prefs->Visible(), p.Tray(),
            p.sys.shellOpens.size()};
}

}  // namespace

// Two programs side by side: one driven from the tray and the hotkey, the other by requests; after each
// step both look the same. The steps go through every mode, so the toggles are seen both ways.
TEST(Requests, EachDoesWhatItsItemOrTheHotkeyDoes) {
    sim::SimSystem byHandSys, askedSys;
    SimProgram byHand(byHandSys), asked(askedSys);
    const struct {
        plat::Request request;
        const char* item;  // null: the activation hotkey
    } steps[] = {
        {plat::Request::Standby, "Standby"},  {plat::Request::Standby, "Standby"},
        {plat::Request::LockOut, "Lock out"}, {plat::Request::Standby, "Standby"},  // nothing under Lock out
        {plat::Request::SaverNow, nullptr},   {plat::Request::SaverNow, nullptr},   // again in standby
        {plat::Request::LockOut, "Lock out"}, {plat::Request::LockOut, "Lock out"},
        {plat::Request::Prefs, "Prefs"},
    };
    int i = 0;
    for (const auto& s : steps) {
        if (s.item) byHand.ChooseMenu(s.item);
        else ASSERT_TRUE(byHandSys.PressHotKey({}, plat::key::F(4)));
        asked.proc->PostRequest(s.request);
        EXPECT_EQ(Look(asked), Look(byHand)) << "step " << i;
        ++i;
    }
    EXPECT_EQ(Look(asked).saverOpens, 2u);
    EXPECT_TRUE(Look(asked).prefsShown);
}

TEST(Requests, QuitLeavesThroughTheExitPathSavingTheSettings) {
    sim::SimSystem sys;
    SimProgram p(sys);
    p.f().CheckBox1->SetChecked(true);
    p.proc->PostRequest(plat::Request::Quit);
    EXPECT_TRUE(p.proc->Exited());
    EXPECT_EQ(p.proc->ExitCode(), 0);
    EXPECT_EQ(p.proc->TrayIconCount(), 0);
    auto ini = sys.files.Get(kIni);
    ASSERT_TRUE(ini);
    EXPECT_NE(ini->find("CheckBox1.Checked=TRUE"), std::string::npos);
}
