// GraphicControlTest.cpp - mouse input for controls without a window of their own: capture,
// the click mark, buttons, and enter/leave decided when the queue goes idle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimApp.h"
#include "SimProgram.h"
#include "controls/ButtonComps.h"
#include "toolkit/GraphicControl.h"

using namespace kes;
using namespace kes::test;

namespace {

// Writes down every call the toolkit makes on it.
struct Recorder : TGraphicControl {
    // Not owned. Both controls write to the fixture's one list, so the order of calls between them
    // can be checked too.
    std::vector<std::string>* log;
    TShiftState pressShift = 0;  // of the last press
    Recorder(TComponent* owner, std::vector<std::string>* l) : TGraphicControl(owner), log(l) {}
    std::string Who() const { return Name(); }
    static std::string Btn(TMouseButton b) {
        return b == TMouseButton::mbLeft ? "L" : b == TMouseButton::mbRight ? "R" : "M";
    }
    // None of these overrides calls the base class; they only record. The coordinates are the
    // control's own, so client point (15, 15) over A reads 5,5.
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
        pressShift = s;
        log->push_back(Who() + " down " + Btn(b) + (s & ssDouble ? " dbl" : "") + " " + std::to_string(x) +
                       "," + std::to_string(y));
    }
    void MouseUp(TMouseButton b, TShiftState, int x, int y) override {
        log->push_back(Who() + " up " + Btn(b) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void Click() override { log->push_back(Who() + " click"); }
    void MouseEnter() override { log->push_back(Who() + " enter"); }
    void MouseLeave() override { log->push_back(Who() + " leave"); }
};

struct TwoControls : ::testing::Test {
    SimApp a;
    TTestForm* form = nullptr;
    Recorder* A = nullptr;
    Recorder* B = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        form = a.app.CreateForm<TTestForm>();
        form->SetBounds(0, 0, 300, 200);
        A = Place("A", 10);
        B = Place("B", 40);
        form->Show();
        a.proc->ProcessMessages();
    }
    // Each control is 20 by 20 with its top at 10. A covers x 10 to 29, B covers 40 to 59, and the
    // gap between them belongs to the form.
    Recorder* Place(const char* name, int left) {
        auto* r = new Recorder(form, &log);
        r->SetName(name);
        r->SetParent(form);
        r->SetBounds(left, 10, 20, 20);
        return r;
    }
    sim::SimWindow& W() { return *a.proc->Windows().front(); }
    // Empties the log as it returns it, so each expectation sees only the calls since the last
    // one.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

}  // namespace

TEST_F(TwoControls, LeftPressCapturesAndClickComesBeforeTheRelease) {
    W().MouseMove({15, 15});
    W().MouseDown(0, {15, 15});
    EXPECT_TRUE(W().captured());
    // The window's capture and the application's record of who holds it have to agree; both are
    // checked.
    EXPECT_EQ(a.app.CaptureControl(), A);
    // 29 - 10 = 19 is the last column and row of a 20-pixel control. One pixel further counts as
    // outside.
    W().MouseUp(0, {29, 29});  // the last pixel inside
    EXPECT_FALSE(W().captured());
    EXPECT_EQ(Take(), (std::vector<std::string>{"A enter", "A down L 5,5", "A click", "A up L 19,19"}));

    // Released on the right or bottom edge: outside, no click; the release still goes to A.
    for (plat::Point edge : {plat::Point{30, 15}, plat::Point{15, 30}, plat::Point{45, 15}}) {
        W().MouseDown(0, {15, 15});
        W().MouseUp(0, edge);
        std::vector<std::string> got = Take();
        EXPECT_EQ(std::count(got.begin(), got.end(), "A click"), 0) << edge.x << "," << edge.y;
        // The release is given relative to A even beyond its edges: (30, 15) reads 20,5, and (45,
        // 15), which lies over B, reads 35,5.
        EXPECT_NE(std::find(got.begin(), got.end(), "A up L " + std::to_string(edge.x - 10) + "," +
                                                        std::to_string(edge.y - 10)),
                  got.end());
        // Brings the mouse back over A and drops what that logs, so each edge starts alike.
        W().MouseMove({15, 15});
        Take();
    }
}

TEST_F(TwoControls, HeldKeysAndButtonsReachTheControlAsItsShiftState) {
    using M = plat::Modifiers;
    const struct {
        plat::Modifiers held;
        TShiftState shift;
    } cases[] = {
        {M::None, 0},         {M::Shift, ssShift},   {M::Ctrl, ssCtrl},
        {M::Alt, ssAlt},      {M::Left, ssLeft},     {M::Right, ssRight},
        {M::Middle, ssMiddle}, {M::Ctrl | M::Alt | M::Left, ssCtrl | ssAlt | ssLeft},
    };
    for (const auto& c : cases) {
        W().MouseDown(0, {15, 15}, false, c.held);
        W().MouseUp(0, {15, 15});
        // The shift state is exactly what was held. A left press with nothing held gives 0, so the
        // press does not add ssLeft by itself.
        EXPECT_EQ(A->pressShift, c.shift) << int(c.held);
    }
}

TEST_F(TwoControls, DoubleClickPressIsNotMarkedAndOtherButtonsPassThrough) {
    W().MouseMove({15, 15});
    // Drops the enter call, leaving only presses and releases to compare.
    Take();
    W().MouseDown(0, {15, 15}, true);
    W().MouseUp(0, {15, 15});
    W().MouseDown(1, {16, 15});
    EXPECT_FALSE(W().captured()) << "only the left button captures";
    W().MouseUp(1, {16, 15});
    W().MouseDown(2, {17, 15});
    W().MouseUp(2, {17, 15});
    // The double press is followed by its release but no click, because a double press does not
    // set the mark a click needs. Right and middle never produce a click here either.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A down L dbl 5,5", "A up L 5,5", "A down R 6,5", "A up R 6,5",
                                                "A down M 7,5", "A up M 7,5"}));
}

TEST_F(TwoControls, WhileCapturedOnlyTheCapturingControlHearsOfEnterAndLeave) {
    W().MouseMove({15, 15});
    W().MouseMove({45, 15});
    W().MouseMove({15, 15});
    // Crossing from one control to the other reports the leave before the enter.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A enter", "A leave", "B enter", "B leave", "A enter"}));
    W().MouseDown(0, {15, 15});
    W().MouseMove({45, 15});  // over B: A leaves, B hears nothing
    // A has already been told that the mouse left, so moving on to empty ground adds no second
    // leave.
    W().MouseMove({150, 150});
    W().MouseMove({15, 15});  // back: A enters again
    W().MouseMove({45, 15});
    // A gets the release at 45 - 10 = 35 although the mouse is over B, and B has heard nothing up
    // to this point.
    W().MouseUp(0, {45, 15});
    EXPECT_EQ(Take(), (std::vector<std::string>{"A down L 5,5", "A leave", "A enter", "A leave", "A up L 35,5"}));
}

TEST_F(TwoControls, FindDragTargetCanIncludeDisabledControls) {
    B->SetEnabled(false);
    // The search takes screen points, so the client origin is added to reach the same spot as (45,
    // 15) in the window.
    plat::Point o = form->ClientOrigin();
    plat::Point overB{o.x + 45, o.y + 15};
    EXPECT_EQ(a.app.FindDragTarget(overB, true), B);
    // With disabled controls left out, the search falls through B to the form beneath it, while a
    // point outside the form gives null.
    EXPECT_EQ(a.app.FindDragTarget(overB, false), form);
    EXPECT_EQ(a.app.FindDragTarget({o.x + 15, o.y + 15}, false), A);
    EXPECT_EQ(a.app.FindDragTarget({2000, 2000}, true), nullptr);
    // A disabled control hears the mouse come (the same search) but takes no press.
    W().MouseDown(0, {45, 15});
    W().MouseUp(0, {45, 15});
    EXPECT_EQ(Take(), (std::vector<std::string>{"B enter"}));
}

TEST(ShadeAdjust, DrawnOnTheShadeAndAReleaseOnItKeepsTheWindowShown) {
    sim::SimSystem sys;
    // The program runs on the same simulated system as the test, so the hot key pressed below
    // reaches it.
    SimProgram p(sys);
    p.ChooseMenu("Transparency");
    sys.PressHotKey(plat::Modifiers::None, plat::key::F(4));
    app::TTransForm1& shade = p.shade();
    ASSERT_TRUE(shade.Visible());
    // A cast to a reference throws if the window is of another kind, so the test stops here
    // instead of using a null pointer.
    auto& w = dynamic_cast<sim::SimWindow&>(shade.Window());
    sim::SimSurface& s = p.proc->Surface(shade.Handle());
    // The button at (14, 6), 44 by 22, in the window's navy with its grey frame.
    EXPECT_EQ(s.At(14, 6), plat::Color(8556441));
    // The far corner of the frame: 14 + 44 - 1 = 57 and 6 + 22 - 1 = 27.
    EXPECT_EQ(s.At(57, 27), plat::Color(8556441));
    EXPECT_EQ(s.At(15, 7), plat::Color(clNavy));
    ASSERT_FALSE(s.texts.empty());
    EXPECT_EQ(s.texts.back().text, "Adjust");
    EXPECT_EQ(s.texts.back().color, plat::Color(clYellow));

    w.MouseMove({20, 10});
    EXPECT_EQ(s.At(15, 7), plat::Color(704216)) << "hover look";
    w.MouseDown(0, {20, 10});
    w.MouseUp(0, {20, 10});
    EXPECT_TRUE(shade.Visible());
    EXPECT_FALSE(shade.Panel1->Visible()) << "Adjust uncovers the controls";
    EXPECT_EQ(s.At(15, 7), plat::Color(704216)) << "hover look again after the click";
    // The same click works as a switch: the first hid the panel and this one brings it back.
    w.MouseDown(0, {20, 10});
    w.MouseUp(0, {20, 10});
    EXPECT_TRUE(shade.Panel1->Visible());

    // Pressed on Adjust, released on the background: the button keeps the release.
    w.MouseDown(0, {20, 10});
    // The press gave the button the capture, so the background never sees this release and the
    // window stays. It is no click on the button either, so the panel stays as it was.
    w.MouseUp(0, {400, 300});
    EXPECT_TRUE(shade.Visible());
    EXPECT_TRUE(shade.Panel1->Visible());
    // Here press and release both fall on the background, with no button holding the mouse, and
    // that hides the window.
    w.MouseDown(0, {400, 300});
    w.MouseUp(0, {400, 300});
    EXPECT_FALSE(shade.Visible()) << "a click on the background hides the window";
}
