// TransparentWndTest.cpp - the transparency component on simulated windows: alpha by
// percentage, AutoOpaque, handles that are no window, the library it holds.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "SimApp.h"
#include "platform/sim/SimWindow.h"
#include "shade/TransparentWnd.h"

using namespace kes;
using namespace kes::test;

namespace {

// Runs the transparency component against a simulated window, whose opacity and layered style show
// what the component did. The component takes the window to change from its owner, the form, or
// from a handle passed in. Flags and counters in the SimSystem stand for the library behind it, so
// a test can make loading fail or count who holds it. W() casts by reference and therefore throws,
// rather than giving null, if the form's window is not a simulated one.
struct TransparentWnd : ::testing::Test {
    SimApp a;
    TTestForm* form = a.app.CreateForm<TTestForm>();
    sim::SimWindow& W() { return dynamic_cast<sim::SimWindow&>(form->Window()); }
};

TEST_F(TransparentWnd, AlphaByPercentageTruncatedAndAboveHundredCountsAsHundred) {
    auto* t = new TTransparentWnd(form);
    // The percentage is transparency, so alpha is 255 * (100 - percent) / 100 with the fraction
    // dropped: 10 gives 229.5, stored as 229. Without the cap, 101 would give -2, which wraps to
    // 254 in a byte and looks almost opaque.
    struct Case {
        int percent;
        int alpha;
    } cases[] = {{0, 255},  {3, 247},  {10, 229},  {25, 191}, {50, 127},
                 {70, 76},  {100, 0},  {101, 0},   {255, 0}};
    for (const Case& c : cases) {
        t->SetFormTransparency(uint8_t(c.percent));
        EXPECT_EQ(W().opacity(), std::optional<uint8_t>(uint8_t(c.alpha))) << c.percent;
    }
}

TEST_F(TransparentWnd, ZeroTakesTheLayeredStyleOffOnlyWithAutoOpaque) {
    auto* t = new TTransparentWnd(form);
    t->SetFormTransparency(0);  // AutoOpaque False: layered, fully opaque
    EXPECT_EQ(W().opacity(), std::optional<uint8_t>(255));

    t->SetAutoOpaque(true);
    EXPECT_TRUE(W().layered());  // the property alone changes no window
    t->SetFormTransparency(0);
    EXPECT_FALSE(W().layered());
    t->SetFormTransparency(0);  // a plain window stays plain
    EXPECT_FALSE(W().layered());
    // Coming from a plain window, a value above zero has to put the layered style back as well as
    // set the alpha.
    t->SetFormTransparency(25);
    EXPECT_EQ(W().opacity(), std::optional<uint8_t>(191));
}

TEST_F(TransparentWnd, HandleThatIsNoWindowChangesNothing) {
    auto* t = new TTransparentWnd(form);
    t->SetAutoOpaque(true);
    t->SetFormTransparency(10);
    const uint64_t gone = W().Handle() + 1000;
    t->SetWindowTransparency(gone, 50);
    // Zero percent with AutoOpaque on takes the branch that removes the style, so both branches
    // meet a handle that is no window.
    t->SetWindowTransparency(0, 0);
    t->MakeOpaque(gone);
    EXPECT_EQ(W().opacity(), std::optional<uint8_t>(229));
    // The same call with a real handle does work, so it was the handle that stopped it above.
    t->MakeOpaque(W().Handle());
    EXPECT_FALSE(W().layered());
}

TEST_F(TransparentWnd, WithoutTheLibraryOrItsFunctionNothingChanges) {
    for (bool loads : {false, true}) {
        // The flags are set before the component is made, because it takes hold of the library in
        // its constructor. The first pass has no library, the second has one that lacks the
        // function.
        a.sys.opacityLibraryLoads = loads;
        a.sys.opacityFunctionExported = false;
        auto* t = new TTransparentWnd(form);
        t->SetFormTransparency(50);
        EXPECT_FALSE(W().layered()) << loads;
        delete t;
    }
}

TEST_F(TransparentWnd, EachComponentHoldsTheLibraryUntilItGoes) {
    auto* first = new TTransparentWnd(form);
    auto* second = new TTransparentWnd(form);
    EXPECT_EQ(a.sys.opacityLibraryHolders, 2);
    delete second;
    EXPECT_EQ(a.sys.opacityLibraryHolders, 1);
    first->SetFormTransparency(70);  // the shared function is still held by this one
    EXPECT_EQ(W().opacity(), std::optional<uint8_t>(76));
    delete first;
    EXPECT_EQ(a.sys.opacityLibraryHolders, 0);
    EXPECT_EQ(a.sys.opacityCallsUnheld, 0);

    // A component whose load failed never calls the function another one left behind.
    a.sys.opacityLibraryLoads = false;
    auto* unloaded = new TTransparentWnd(form);
    unloaded->SetFormTransparency(10);
    EXPECT_EQ(a.sys.opacityCallsUnheld, 0);
    EXPECT_EQ(W().opacity(), std::optional<uint8_t>(76));
}

TEST_F(TransparentWnd, FormWithoutAWindowYetGetsOneOwnerThatIsNoFormIsATypecastError) {
    ASSERT_FALSE(form->HandleAllocated());
    auto* t = new TTransparentWnd(form);
    t->SetFormTransparency(50);
    ASSERT_TRUE(form->HandleAllocated());
    EXPECT_EQ(W().opacity(), std::optional<uint8_t>(127));

    auto* plain = new TComponent(form);
    // The owner is a plain component that itself belongs to the form. The search does not climb on
    // to that form, and the error comes with the call, not with the construction.
    auto* orphan = new TTransparentWnd(plain);
    try {
        orphan->SetFormTransparency(50);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Invalid class typecast");
    }
    EXPECT_EQ(W().opacity(), std::optional<uint8_t>(127));
}

}  // namespace
