// DesignerTest.cpp - the design text format and the published-property tables.
#include <gtest/gtest.h>

#include "SimApp.h"
#include "toolkit/Designer.h"
#include "toolkit/Forms.h"
#include "toolkit/StdCtrls.h"

using namespace kes;

TEST(Designer, ParsesStringsNumbersIdentifiersSetsAndLists) {
    // Child sits inside F with its own end, so it must land in children and must not add to the
    // five properties counted below.
    DesignNode n = ParseDesign(R"(object F: TForm
  Caption = 'It''s'#13#10'two lines' +
    ' joined'
  Left = -12
  BorderIcons = [biMaximize, biHelp]
  Items.Strings = (
    'a b'
    'c')
  OnCreate = FormCreate
  object Child: TPanel
  end
end)");
    EXPECT_EQ(n.name, "F");
    EXPECT_EQ(n.className, "TForm");
    ASSERT_EQ(n.props.size(), 5u);
    // Four pieces make this one value: the doubled quote gives a single apostrophe, #13#10 gives
    // CR and LF, and the plus sign joins the next line's string with nothing put in between.
    EXPECT_EQ(n.props[0].second.text, "It's\r\ntwo lines joined");
    EXPECT_EQ(n.props[1].second.integer, -12);
    EXPECT_EQ(n.props[2].second.items, (std::vector<std::string>{"biMaximize", "biHelp"}));
    EXPECT_EQ(n.props[3].first, "Items.Strings");
    EXPECT_EQ(n.props[3].second.items, (std::vector<std::string>{"a b", "c"}));
    EXPECT_EQ(n.props[4].second.kind, DesignValue::Kind::Ident);
    ASSERT_EQ(n.children.size(), 1u);
    EXPECT_EQ(n.children[0].className, "TPanel");
}

TEST(Designer, BrokenDesignsSayWhereTheyBreak) {
    // In order: a quote never closed, a missing colon, a property without a value, and an object
    // without its end.
    for (const char* text : {"object F: TForm\n  Caption = 'open\nend", "object F TForm\nend",
                             "object F: TForm\n  Left = \nend", "object F: TForm\n"}) {
        EXPECT_THROW(ParseDesign(text), EDesignError) << text;
    }
    try {
        ParseDesign("object F: TForm\n  Left = 1\n  = 2\nend");
        // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL();
    } catch (const EDesignError& e) {
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
}

namespace {
class TSmallForm : public TCustomForm {
public:
    using TCustomForm::TCustomForm;
    // Must be filled before Create, because DesignText hands out whatever it holds when asked.
    std::string design;
    std::string DesignText() const override { return design; }
};
}  // namespace

TEST(Designer, BuildsComponentsThroughTheirSettersAndCallsLoadedLast) {
    // The design names its classes only as text, so they are registered before a form is built
    // from it.
    RegisterStandardClasses();
    test::SimApp s;
    TApplication& app = s.app;
    auto* form = new TSmallForm(&app);
    form->design = R"(object Small: TSmallForm
  Caption = 'Small'
  object Bar: TScrollBar
    Max = 70
    Min = 3
    Position = 99
  end
  object Box: TCheckBox
    Checked = True
  end
  object Name1: TEdit
    Text = 'x'
  end
end)";
    form->Create();
    EXPECT_EQ(form->Caption(), "Small");
    // Components come in the order of the design, which is why the bar is 0 and the box is 1
    // below.
    ASSERT_EQ(form->ComponentCount(), 3);
    auto* bar = dynamic_cast<TScrollBar*>(form->Components(0));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Position(), 70);  // brought into range by its own setter
    EXPECT_EQ(bar->Parent(), form);
    EXPECT_TRUE(dynamic_cast<TCheckBox*>(form->Components(1))->Checked());
    for (int i = 0; i < form->ComponentCount(); ++i) EXPECT_FALSE(form->Components(i)->IsLoading());

    // Unknown classes and properties are design errors, not silent gaps.
    auto* bad = new TSmallForm(&app);
    bad->design = "object B: TSmallForm\n  object X: TNoSuchThing\n  end\nend";
    EXPECT_THROW(bad->Create(), EDesignError);
    // A fresh form, so this failure does not depend on what the first one left behind.
    auto* bad2 = new TSmallForm(&app);
    bad2->design = "object B: TSmallForm\n  NoSuchProperty = 1\nend";
    EXPECT_THROW(bad2->Create(), EDesignError);
}

TEST(Designer, PropertyListIsSortedIgnoringCaseAndHoldsOnlyValueKinds) {
    test::SimApp s;
    TEdit edit(&s.app);
    std::vector<std::string> names;
    for (const TPropInfo* p : GetPropList(edit)) {
        names.push_back(p->name);
        EXPECT_TRUE(IsSimpleKind(p->kind)) << p->name;
    }
    // Equal neighbours also pass is_sorted, so this checks order and not that names are unique.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return CompareText(a, b) < 0;
    }));
    // Finding Text first keeps the two absences below from passing on an empty list.
    EXPECT_NE(std::find(names.begin(), names.end(), "Text"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "OnChange"), names.end());  // events are not values
    EXPECT_EQ(std::find(names.begin(), names.end(), "Font"), names.end());      // nor objects
}
