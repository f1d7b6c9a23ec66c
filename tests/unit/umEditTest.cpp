// umEditTest.cpp - the aligned edit: text placement, alignment changes, focus handling.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SimApp.h"
#include "controls/umEdit.h"

namespace kes {
namespace {

class umEditTest : public ::testing::Test, public test::SimApp {
protected:
    umEditTest() {
        form = new test::TTestForm(&app);
        edit = new TumEdit(form);
        edit->SetParent(form);
        edit->SetBounds(8, 18, 57, 21);
        edit->SetText("42");
        edit->HandleNeeded();
        peer = proc->Edits().back();
    }

    test::TTestForm* form;
    TumEdit* edit;
    sim::SimEdit* peer;
};

TEST(umEditTextLeftTest, PlacesTheTextByAlignment) {
    struct Case {
        int alignment, clientWidth, textWidth, inset, left;
    };
    const Case cases[] = {
        {taLeftJustify, 57, 20, 3, 3},
        // Bordered edit, inset = left margin 2 + 1: the text ends at 57 - 2 - 2.
        {taRightJustify, 57, 20, 3, 33},
        {taRightJustify, 20, 30, 3, -14},  // wider than the client: starts left of it
        {taCenter, 57, 20, 3, 18},         // the inset plays no part
        {taCenter, 10, 15, 0, -2},         // truncated toward zero, not floored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alignment << " " << c.clientWidth << " " << c.textWidth);
        EXPECT_EQ(AlignedTextLeft(c.alignment, c.clientWidth, c.textWidth, c.inset), c.left);
    }
    EXPECT_EQ(AlignedTextLeft(taRightJustify, 57, 20, 3) + 20, 57 - 2 - 2);
}

TEST_F(umEditTest, AlignmentChangeRedrawsOnlyWhenItDiffers) {
    EXPECT_EQ(edit->Alignment(), taLeftJustify);
    for (TAlignment a : {taRightJustify, taCenter, taLeftJustify}) {
        SCOPED_TRACE(int(a));
        int before = peer->paints();
        edit->SetAlignment(a);
        EXPECT_EQ(peer->alignment(), int(a));
        EXPECT_EQ(peer->paints(), before + 1);
        edit->SetAlignment(a);
        EXPECT_EQ(peer->paints(), before + 1);
    }
}

TEST_F(umEditTest, FocusedEditDrawsLeftAndIsRedrawnAlignedWhenFocusLeaves) {
    edit->SetAlignment(taRightJustify);
    bool focusedAtEnter = false, focusedAtExit = false;
    edit->OnEnter = [&](TObject*) { focusedAtEnter = edit->HasFocus(); };
    edit->OnExit = [&](TObject*) { focusedAtExit = edit->HasFocus(); };

    peer->PlaceCaret(1);
    EXPECT_TRUE(edit->HasFocus());
    EXPECT_TRUE(focusedAtEnter);
    edit->Invalidate();  // any repaint while focused is the native left-aligned one
    EXPECT_EQ(peer->alignment(), taLeftJustify);

    int before = peer->paints();
    peer->Blur();
    EXPECT_FALSE(edit->HasFocus());
    EXPECT_TRUE(focusedAtExit);  // cleared only after the base exit handling
    EXPECT_EQ(peer->alignment(), taRightJustify);
    EXPECT_EQ(peer->paints(), before + 1);
}

}  // namespace
}  // namespace kes
