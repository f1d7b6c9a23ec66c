// ScalingTest.cpp - the windows on a scaled display and on several monitors: forms laid out
// for the monitor's pixels per inch, bounds kept in the designs' pixels, the Shade over
// every monitor.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SimProgram.h"
#include "controls/ButtonComps.h"
#include "platform/sim/SimWindow.h"
#include "toolkit/IniFile.h"

using namespace kes;
using namespace kes::test;

namespace {

sim::SimWindow& WindowOf(TCustomForm& f) { return dynamic_cast<sim::SimWindow&>(f.Window()); }

std::string Value(const sim::SimSystem& sys, const std::string& section, const std::string& key) {
    std::optional<std::string> text = sys.files.Get(kIni);
    if (!text) return "(no file)";
    return IniDocument(*text).Value(section, key).value_or("(missing)");
}

std::string SavedBounds(const sim::SimSystem& sys, const std::string& section) {
    return Value(sys, section, "Left") + "," + Value(sys, section, "Top") + "," +
           Value(sys, section, "Width") + "," + Value(sys, section, "Height");
}

}  // namespace

// Prefs at 96, 144 and 192 DPI: everything of the design times the scale, the cursor on
// Hide, and the same bounds in the file whatever the scale.
TEST(Scaling, PrefsIsLaidOutForTheMonitorAndSavedInDesignPixels) {
    for (int dpi : {96, 144, 192}) {
        SCOPED_TRACE(dpi);
        auto s = [dpi](int v) { return MulDiv(v, dpi, 96); };
        sim::SimSystem sys;
        sys.dpi = dpi;
        {
            SimProgram p(sys);
            p.ChooseMenu("Prefs");
            app::TForm1& f = p.f();
            sim::SimWindow& w = WindowOf(f);
            // The simulated frame is 4 px a side at 96 DPI, so the client area is 283 wide.
            EXPECT_EQ(w.ClientSize(), (plat::Point{s(283), s(335)}));
            EXPECT_EQ(f.PixelsPerInch(), dpi);
            EXPECT_EQ(f.Edit1->BoundsRect(), (plat::Rect{s(8), s(163), s(8 + 266), s(163 + 21)}));
            auto* edit = dynamic_cast<sim::SimEdit*>(f.Edit1->EditPeer());
            EXPECT_EQ(edit->bounds(), f.Edit1->BoundsRect());
            EXPECT_EQ(edit->font().height, s(-11));
            // Hide: its centre, then the design's 14 px to the right, scaled too.
            plat::Point o = w.ClientOrigin();
            plat::Point hide = f.SpeedButton55->ClientOrigin();
            EXPECT_EQ(hide, (plat::Point{o.x + s(94) + s(4), o.y + s(310) + s(3)}));
            EXPECT_EQ(sys.cursor, (plat::Point{hide.x + f.SpeedButton55->Width() / 2 + s(14),
                                               hide.y + f.SpeedButton55->Height() / 2}));
            p.End();
        }
        EXPECT_EQ(Value(sys, "Form1", "Width"), "291");
        EXPECT_EQ(Value(sys, "Form1", "Height"), "362");
        // Read back at the same scale, nothing grows or shrinks.
        std::string first = SavedBounds(sys, "Form1");
        {
            SimProgram p(sys);
            p.ChooseMenu("Prefs");
            p.End();
        }
        EXPECT_EQ(SavedBounds(sys, "Form1"), first);
    }
}

// A control with a font of its own scales its height as the system rounds one: -11 is -16.5
// at 144 DPI, so -17.
TEST(Scaling, OwnFontsRoundAsTheSystemDoes) {
    const struct {
        int dpi, height;
    } cases[] = {{120, -14}, {144, -17}, {192, -22}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        sim::SimSystem sys;
        sys.dpi = c.dpi;
        SimProgram p(sys);
        EXPECT_EQ(p.shade().EncartaButton3->Font()->Height(), c.height);
        EXPECT_EQ(p.shade().RadioButton1->Font()->Height(), c.height);
        p.End();
    }
}

// A Left or Top of 0 in the file means "keep the design's", so a window one pixel from the
// edge must not be saved as 0 at any scaling; the file's positions read back as they were.
TEST(Scaling, PositionsNearTheEdgeStayOffItInTheFile) {
    for (int dpi : {120, 144, 192, 240, 288, 480}) {
        SCOPED_TRACE(dpi);
        for (int screen : {1, -1, 2, -2}) {
            SCOPED_TRACE(screen);
            sim::SimSystem sys;
            sys.dpi = dpi;
            {
                SimProgram p(sys);
                p.ChooseMenu("Prefs");
                app::TForm1& f = p.f();
                f.SetBounds(screen, -screen, f.Width(), f.Height());
                p.End();
            }
            const int left = std::stoi(Value(sys, "Form1", "Left")), top = std::stoi(Value(sys, "Form1", "Top"));
            EXPECT_GT(left * screen, 0);
            EXPECT_LT(top * screen, 0);
        }
        for (int stored : {1, -1, 2, -3, 7}) {
            SCOPED_TRACE(stored);
            sim::SimSystem sys;
            sys.dpi = dpi;
            const std::string l = std::to_string(stored), t = std::to_string(-stored);
            sys.files.Put(kIni, "[Form1]\r\nLeft=" + l + "\r\nTop=" + t + "\r\nComboBox2.Text=88\r\n");
            {
                SimProgram p(sys);
                p.End();
            }
            EXPECT_EQ(Value(sys, "Form1", "Left"), l);
            EXPECT_EQ(Value(sys, "Form1", "Top"), t);
        }
    }
}

// Moved to a monitor of another scaling, Prefs takes the place the system suggests and is
// laid out again.
TEST(Scaling, PrefsFollowsAChangeOfScaling) {
    sim::SimSystem sys;
    SimProgram p(sys);
    p.ChooseMenu("Prefs");
    app::TForm1& f = p.f();
    sim::SimWindow& w = WindowOf(f);
    const plat::Rect suggested{1100, 50, 1100 + 437, 50 + 543};
    w.ChangeDpi(144, suggested);
    p.proc->ProcessMessages();
    EXPECT_EQ(f.PixelsPerInch(), 144);
    EXPECT_EQ(w.Bounds(), suggested);
    EXPECT_EQ(f.BoundsRect(), suggested);
    EXPECT_EQ(f.Edit1->BoundsRect(), (plat::Rect{12, 245, 12 + 399, 245 + 31}));
    EXPECT_EQ(f.Font()->Height(), -17);
    // And back: the design's places again.
    w.ChangeDpi(96, {1100, 50, 1100 + 291, 50 + 362});
    p.proc->ProcessMessages();
    EXPECT_EQ(f.Edit1->BoundsRect(), (plat::Rect{8, 163, 8 + 266, 163 + 21}));
    EXPECT_EQ(f.Font()->Height(), -11);
}

// With a second monitor left of the primary and taller, the shown Shade covers both, frame
// outside; its saved bounds are where it was, in design pixels at any scale.
TEST(Monitors, ShadeCoversEveryMonitorAndSavesWhereItWas) {
    for (int dpi : {96, 192}) {
        SCOPED_TRACE(dpi);
        auto s = [dpi](int v) { return MulDiv(v, dpi, 96); };
        sim::SimSystem sys;
        sys.dpi = dpi;
        sys.screen = {s(1024), s(768)};
        sys.otherMonitors = {{s(-1280), s(-200), 0, s(824)}};
        {
            SimProgram p(sys);
            p.ChooseMenu("Transparency");
            ASSERT_TRUE(sys.PressHotKey({}, plat::key::F(4)));
            sim::SimWindow& w = WindowOf(p.shade());
            const int b = s(4);
            const plat::Rect cover{s(-1280) - b, s(-200) - b, s(1024) + b, s(824) + b};
            EXPECT_EQ(w.Bounds(), cover);
            EXPECT_EQ(p.shade().BoundsRect(), cover);
            w.KeyUp(plat::key::kEscape);
            p.proc->ProcessMessages();
            ASSERT_FALSE(p.shade().Visible());
            EXPECT_EQ(p.shade().BoundsRect(), cover);  // a hidden maximized window keeps them
            p.End();
        }
        EXPECT_EQ(SavedBounds(sys, "TransForm1"), "-1284,-204,2312,1032");
    }
}
