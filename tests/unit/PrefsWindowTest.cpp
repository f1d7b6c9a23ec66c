// PrefsWindowTest.cpp - the preferences window as the user meets it: its controls, opening,
// hiding, and edits that take effect at once.
#include <gtest/gtest.h>

#include "SimProgram.h"

using namespace kes;
using namespace kes::test;

namespace {

struct PrefsOpen : ::testing::Test {
    sim::SimSystem sys;
    std::unique_ptr<SimProgram> p;
    sim::SimWindow* window = nullptr;

    void SetUp() override {
        sys.files.Put(kIni, "[Form1]\r\nComboBox2.Text=5F\r\n");
        p = std::make_unique<SimProgram>(sys);
        p->ChooseMenu("Prefs");
        window = p->proc->WindowByCaption("Kestrune");
        ASSERT_NE(window, nullptr);
    }
    sim::SimControl& Control(const std::string& text) {
        sim::SimControl* c = p->proc->ControlByText(text);
        if (!c) throw std::runtime_error("no control shows " + text);
        return *c;
    }
};

}  // namespace

TEST_F(PrefsOpen, OpensTopmostCentredWithTheCursorOnHide) {
    EXPECT_TRUE(window->Visible());
    EXPECT_TRUE(window->topmost());
    EXPECT_EQ(window->color(), 7915744u);
    // 291 x 362 outside, centred on the 1024 x 768 desktop.
    EXPECT_EQ(window->Bounds(), (plat::Rect{367, 203, 658, 565}));
    // Hide sits in Panel23 (4, 3) in Panel22 (94, 310): 51 px right of its left edge,
    // 7 below its top.
    plat::Point origin = window->ClientOrigin();
    EXPECT_EQ(sys.cursor, (plat::Point{origin.x + 94 + 4 + 51, origin.y + 310 + 3 + 7}));
    EXPECT_EQ(p->state().KeepAwakeKey, 0x5F);  // activation read the key text
    EXPECT_TRUE(sys.boxes.empty());
}

TEST_F(PrefsOpen, ShowsEveryControlWithItsLook) {
    const struct {
        const char* text;
        plat::ControlKind kind;
    } expected[] = {
        {"Number of idle mouse minutes to activate Screen Saver:", plat::ControlKind::Label},
        {"Screen Saver location:", plat::ControlKind::Label},
        {"Activate Screen Saver key:", plat::ControlKind::Label},
        {"Hide", plat::ControlKind::Button},
        {"98", plat::ControlKind::Button},
        {"XP", plat::ControlKind::Button},
        {"Take program out of standby upon mouse move.", plat::ControlKind::CheckBox},
        {"Start program in standby mode.", plat::ControlKind::CheckBox},
        {"Move between windows using Shift+Del .", plat::ControlKind::CheckBox},
        {"Power failure alarm delay seconds:", plat::ControlKind::CheckBox},
    };
    for (const auto& e : expected) {
        const plat::ControlDesc& d = Control(e.text).state();
        EXPECT_EQ(d.kind, e.kind) << e.text;
        EXPECT_EQ(d.font.color, 0x800000u) << e.text;  // navy captions
        if (e.kind != plat::ControlKind::Button) {
            EXPECT_EQ(d.color, 7915744u) << e.text;
        }
    }
    // The Hide button sits in its two frame panels, each in its own colour.
    sim::SimControl& hide = Control("Hide");
    auto parentOf = [&](uint64_t handle) -> sim::SimControl* {
        for (auto* c : p->proc->Controls())
            if (c->Handle() == handle) return c;
        return nullptr;
    };
    sim::SimControl* panel23 = parentOf(hide.parent());
    ASSERT_NE(panel23, nullptr);
    EXPECT_EQ(panel23->state().color, 9482432u);
    EXPECT_EQ(panel23->state().bevel, plat::Bevel::None);
    sim::SimControl* panel22 = parentOf(panel23->parent());
    ASSERT_NE(panel22, nullptr);
    EXPECT_EQ(panel22->state().color, 11063520u);
    EXPECT_EQ(panel22->parent(), window->Handle());
    // Flat buttons show their frame panel's colour.
    for (const char* caption : {"Hide", "98", "XP"}) {
        sim::SimControl& button = Control(caption);
        EXPECT_TRUE(button.state().flat) << caption;
        EXPECT_EQ(button.state().color, 9482432u) << caption;
    }
    // The key box lists its fifteen codes and shows the restored text.
    const sim::SimControl& keyBox = Control("5F");
    EXPECT_EQ(keyBox.state().kind, plat::ControlKind::ComboBox);
    EXPECT_EQ(keyBox.state().items.size(), 15u);
    // Hidden mode pictures get no native control.
    for (auto* c : p->proc->Controls()) EXPECT_TRUE(c->state().visible) << c->state().text;
}

TEST_F(PrefsOpen, EditsTakeEffectAtOnce) {
    Control("Move between windows using Shift+Del .").Click();
    EXPECT_TRUE(p->f().WinLoop1->Checked());
    EXPECT_TRUE(Control("Move between windows using Shift+Del .").state().checked);
    EXPECT_TRUE(sys.HotKeyRegistered(kShift, plat::key::kDelete));

    sim::SimControl* activationBox = nullptr;
    for (auto* c : p->proc->Controls())
        if (c->state().kind == plat::ControlKind::ComboBox && c->state().items.size() == 11)
            activationBox = c;
    ASSERT_NE(activationBox, nullptr);
    activationBox->TypeText("F1");
    activationBox->TypeText("F12");
    EXPECT_TRUE(sys.HotKeyRegistered({}, plat::key::F(12)));
    EXPECT_FALSE(sys.HotKeyRegistered({}, plat::key::F(4)));

    Control("5F").Select(7);  // "88"
    EXPECT_EQ(p->state().KeepAwakeKey, 0x88);

    Control("98").Click();
    EXPECT_EQ(p->f().Edit1->Text(), "C:\\Windows\\System\\blank screen.scr");
    EXPECT_EQ(p->f().Edit1->EditPeer()->Text(), "C:\\Windows\\System\\blank screen.scr");
    Control("XP").Click();
    EXPECT_EQ(p->f().Edit1->Text(), "C:\\WINDOWS\\System32\\scrnsave.scr");

    sim::SimEdit* minutes = p->proc->Edits().front();  // IdleMouseMinutes comes first
    minutes->PlaceCaret(1);
    minutes->Type("5x");
    EXPECT_EQ(p->f().IdleMouseMinutes->Text(), "05");
    EXPECT_EQ(p->f().IdleMouseMinutes->Value(), 5);
}

TEST_F(PrefsOpen, HideHidesAndReopeningKeepsAPlaceTheUserGaveIt) {
    Control("Hide").Click();
    EXPECT_FALSE(window->Visible());
    window->MoveByUser({10, 20, 301, 382});
    p->ChooseMenu("Prefs");
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->Bounds(), (plat::Rect{10, 20, 301, 382}));
    EXPECT_EQ(p->f().Left(), 10);
}

TEST(PrefsFirstRun, TheFailedKeyReadIsReportedOncePerActivationNotPerBox) {
    sim::SimSystem sys;  // no settings file: the key box is empty
    SimProgram p(sys);
    p.ChooseMenu("Prefs");
    // The box closing hands the front back to the window: no second read, no second box.
    ASSERT_EQ(sys.boxes.size(), 1u);
    EXPECT_TRUE(sys.boxes[0].error);
    EXPECT_EQ(sys.boxes[0].text, "'$' is not a valid integer value.");
    sim::SimWindow* window = p.proc->WindowByCaption("Kestrune");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_TRUE(window->active());
    EXPECT_EQ(p.state().KeepAwakeKey, 0);  // the key stays as it was
    // Any other activation reads the key again: here, reopening after Hide.
    p.f().Hide();
    p.ChooseMenu("Prefs");
    EXPECT_EQ(sys.boxes.size(), 2u);
    EXPECT_TRUE(window->Visible());
}

TEST_F(PrefsOpen, IsFramedAsDesignedWithoutASystemMenuAndShowsTheNormalPicture) {
    ASSERT_NE(window->icon(), nullptr);
    EXPECT_EQ(*window->icon(), res::NormalIcon());
    const plat::WindowFrame& frame = window->frame();
    EXPECT_EQ(frame.border, plat::BorderStyle::Single);
    EXPECT_FALSE(frame.icons.systemMenu);  // no close box
    EXPECT_TRUE(frame.icons.maximize);
    // 291 wide by its constraints, the client 335 high inside the system's frame.
    plat::FrameInsets f = p->proc->FrameOf(frame);
    EXPECT_EQ(p->f().Width(), 291);
    EXPECT_EQ(p->f().ClientHeight(), 335);
    EXPECT_EQ(window->Bounds().Height(), 335 + f.top + f.bottom);
    EXPECT_EQ(p->f().ClientWidth(), 291 - f.left - f.right);
    // A restored width cannot break the constraint either.
    p->f().SetWidth(400);
    EXPECT_EQ(p->f().Width(), 291);
}

TEST_F(PrefsOpen, ACloseFromTheSystemHidesTheFormItsOwnWayForEveryForm) {
    window->CloseBySystem();
    EXPECT_FALSE(window->Visible());
    EXPECT_FALSE(p->f().Visible());
    p->ChooseMenu("Prefs");  // so it can be opened again
    EXPECT_TRUE(window->Visible());
    EXPECT_TRUE(p->f().Visible());

    // The Shade window: its own hide path also gives the priority back.
    p->shade().Show();
    auto* shade = dynamic_cast<sim::SimWindow*>(&p->shade().Window());
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(p->proc->processPriority, plat::ProcessPriority::Realtime);
    shade->CloseBySystem();
    EXPECT_FALSE(p->shade().Visible());
    EXPECT_FALSE(shade->Visible());
    EXPECT_EQ(p->proc->processPriority, plat::ProcessPriority::Normal);
}

TEST_F(PrefsOpen, ReopeningRepeatsTheFourSteps) {
    // Another window takes the front, the cursor and the focus go elsewhere.
    p->shade().Show();
    EXPECT_FALSE(window->active());
    p->f().Edit1->SetFocus();
    sys.MoveCursor({5, 5});
    p->f().ComboBox2->SetText("1F");
    p->ChooseMenu("Prefs");
    EXPECT_TRUE(window->Visible());
    EXPECT_TRUE(window->active());
    EXPECT_EQ(p->state().KeepAwakeKey, 0x1F);  // the activation read the key again
    EXPECT_TRUE(window->topmost());
    EXPECT_EQ(p->f().ActiveControl(), p->f().Panel22);
    plat::Point origin = window->ClientOrigin();
    EXPECT_EQ(sys.cursor, (plat::Point{origin.x + 94 + 4 + 51, origin.y + 310 + 3 + 7}));
}

TEST_F(PrefsOpen, Label2HintIsATwoLineToolTipAndTheEditsUseTheWindowFont) {
    sim::SimControl& label2 = Control("Number of idle mouse minutes to activate Screen Saver:");
    const std::string* tip = p->proc->ToolTipOf(label2.Handle());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(*tip,
              "This is the number of minutes of desired mouse inactivity\r\n"
              "before this program is automatically placed into standby.");
    EXPECT_EQ(p->proc->ToolTipOf(Control("Screen Saver location:").Handle()), nullptr);

    const plat::FontDesc windowFont{"MS Sans Serif", -11, plat::SystemColor(plat::SysColor::WindowText)};
    for (sim::SimEdit* e : p->proc->Edits()) EXPECT_EQ(e->font(), windowFont);
    for (auto* c : p->proc->Controls()) {
        if (c->state().kind == plat::ControlKind::ComboBox) {
            EXPECT_EQ(c->state().font, windowFont);
        }
    }
}

TEST(ShadeFrame, ClientCoversTheScreenHeightInsideTheSystemsFrame) {
    sim::SimSystem sys;
    SimProgram p(sys);
    TCustomForm& shade = p.shade();
    EXPECT_FALSE(shade.TitleBar());
    EXPECT_EQ(shade.ClientHeight(), 768);
    plat::FrameInsets f = p.proc->FrameOf(dynamic_cast<sim::SimWindow&>(shade.Window()).frame());
    EXPECT_EQ(shade.Height(), 768 + f.top + f.bottom);
}

// Tab walks the tab stops in tab order across panels and wraps; Shift+Tab walks back.
// Opening Prefs focuses Panel22, which is no tab stop: the walk starts at its place.
TEST_F(PrefsOpen, TabAndShiftTabWalkTheTabStopsInOrder) {
    app::TForm1& f = p->f();
    const std::vector<TWinControl*> forward = {
        f.Edit1,    f.CheckBox1, f.ComboBox1, f.CheckBox2,     f.CheckBox3,
        f.ComboBox2, f.PwrFailDelay1, f.CheckBox4, f.IdleMouseMinutes, f.Edit1};
    auto focused = [&] {
        uint64_t h = p->proc->FocusedWindow();
        std::vector<TWinControl*> list;
        f.GetTabOrderList(list);
        for (TWinControl* c : list)
            if (c->FocusHandle() == h) return c;
        return static_cast<TWinControl*>(nullptr);
    };
    for (TWinControl* expected : forward) {
        p->proc->PressTab();
        ASSERT_EQ(focused(), expected) << expected->Name();
        EXPECT_EQ(f.ActiveControl(), expected);
    }
    for (TWinControl* expected : std::vector<TWinControl*>{f.IdleMouseMinutes, f.CheckBox4, f.PwrFailDelay1}) {
        p->proc->PressTab(true);
        ASSERT_EQ(focused(), expected) << expected->Name();
    }
    // A control the user clicked has the focus without the program's knowing: Tab goes
    // on from there.
    Control("Move between windows using Shift+Del .").Focus();
    p->proc->PressTab();
    EXPECT_EQ(focused(), f.ComboBox2);
    // Disabled while it has the focus, a control gives it to the window, as with nothing
    // focused; a disabled or hidden control is passed over.
    f.ComboBox2->SetEnabled(false);
    f.CheckBox4->SetVisible(false);
    EXPECT_EQ(p->proc->FocusedWindow(), f.Handle());
    EXPECT_EQ(f.ActiveControl(), nullptr);
    for (TWinControl* expected : std::vector<TWinControl*>{f.PwrFailDelay1, f.CheckBox3}) {
        p->proc->PressTab(true);
        EXPECT_EQ(focused(), expected) << expected->Name();
    }
    p->proc->PressTab();
    EXPECT_EQ(focused(), f.PwrFailDelay1);
    p->proc->PressTab();
    EXPECT_EQ(focused(), f.IdleMouseMinutes);
}
