// NumberEditTest.cpp - the number edit: typing filter, read-back, roll-back, writers, loading.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "SimApp.h"
#include "controls/umEdit.h"
#include "toolkit/StdCtrls.h"

namespace kes {
namespace {

// A form that publishes a change handler for designs to bind.
class TTestForm : public test::TTestForm {
public:
    TTestForm(TComponent* owner, std::string design) : test::TTestForm(owner, std::move(design)) {
        PublishMethod({"NChange", [this](TObject* s) { senders.push_back(s); }, {}, {}});
    }
    std::vector<TObject*> senders;
};

// A number edit on a form, with its simulated native edit for the user's typing.
class NumberEditFixture : public test::SimApp {
public:
    NumberEditFixture() {
        form = new TTestForm(&app, "object F: TTestForm\nend");
        edit = new TumNumberEdit(form);
        edit->SetParent(form);
        edit->SetBounds(8, 18, 57, 21);
        edit->OnChange = [this](TObject* s) {
            EXPECT_EQ(s, edit);
            changes.push_back(edit->Text());
        };
        edit->HandleNeeded();
        peer = proc->Edits().back();
    }

    TTestForm* form;
    TumNumberEdit* edit;
    sim::SimEdit* peer;
    std::vector<std::string> changes;  // the text at each OnChange
};

TEST(NumberEditTest, ConstructionLeavesZeroWithoutAGoodText) {
    NumberEditFixture f;
    EXPECT_EQ(f.edit->Text(), "0");
    EXPECT_EQ(f.peer->Text(), "0");
    EXPECT_EQ(f.edit->Value(), 0);
    EXPECT_EQ(f.edit->Kind(), neDec);
    EXPECT_EQ(f.edit->MaxValue(), 0);
    EXPECT_EQ(f.edit->LastGoodText(), "");
    EXPECT_TRUE(f.changes.empty());
}

struct TypingCase {
    const char* name;
    TumNumberEditKind kind;
    int32_t maxValue;
    const char* start;  // set from code first (accepted, so it is the last good text)
    int caret;
    const char* input;
    bool paste;  // pasted rather than typed: no character filter
    const char* text;
    int32_t value;
    int selStart;
    size_t changes;
};

const TypingCase kTyping[] = {
    // Decimal without a maximum: the full 32-bit range, leading zeros, negatives by paste.
    {"DecLargest", neDec, 0, "214748364", 9, "7", false, "2147483647", INT32_MAX, 10, 1},
    {"DecOverflowRefused", neDec, 0, "2147483647", 10, "1", false, "2147483647", INT32_MAX, 10, 2},
    {"DecLeadingZeros", neDec, 0, "", 0, "007", false, "007", 7, 3, 3},
    {"DecLetterDropped", neDec, 0, "12", 2, "a", false, "12", 12, 2, 0},
    {"DecControlCharsDropped", neDec, 0, "12", 2, "\r\x1b\t\x01 -", false, "12", 12, 2, 0},
    {"DecBackspaceToEmpty", neDec, 0, "12", 2, "\b\b", false, "", 0, 0, 2},
    {"DecPasteNegativeTaken", neDec, 0, "", 0, "-5", true, "-5", -5, 2, 1},
    // A refused paste goes back to the caret of the last keystroke (none yet: 0).
    {"DecPasteUnreadable", neDec, 0, "12", 2, "x", true, "12", 12, 0, 2},
    {"DecPasteTooLarge", neDec, 0, "", 0, "99999999999", true, "", 0, 0, 2},
    // Decimal with a maximum of 100 ("100" as text).
    {"MaxRefusedAtEnd", neDec, 100, "10", 2, "1", false, "10", 10, 2, 2},
    {"MaxRefusedInMiddle", neDec, 100, "10", 0, "5", false, "10", 10, 0, 2},
    {"MaxReached", neDec, 100, "10", 2, "0", false, "100", 100, 3, 1},
    {"MaxSameLengthLeadingZero", neDec, 100, "", 0, "050", false, "050", 50, 3, 3},
    {"MaxLongerThanMaxText", neDec, 100, "005", 3, "0", false, "005", 5, 3, 2},
    {"MaxNegativeRefused", neDec, 100, "", 0, "-5", true, "", 0, 0, 2},
    // Hexadecimal with a maximum of 255 ("FF"): compared by text as well as by value.
    {"HexCapitalsAccepted", neHex, 255, "F", 1, "E", false, "FE", 254, 2, 1},
    {"HexSmallLettersSortAfterMax", neHex, 255, "f", 1, "e", false, "f", 15, 1, 2},
    {"HexShortSmallLetter", neHex, 255, "", 0, "f", false, "f", 15, 1, 1},
    {"HexNonDigitDropped", neHex, 255, "", 0, "g", false, "", 0, 0, 0},
    // Hexadecimal without a maximum: 32-bit patterns; a ninth digit pushes out the first.
    {"HexAllOnes", neHex, 0, "", 0, "FFFFFFFF", false, "FFFFFFFF", -1, 8, 8},
    {"HexNinthDigit", neHex, 0, "FFFFFFFF", 8, "1", false, "FFFFFFFF1", int32_t(0xFFFFFFF1), 9, 1},
    // Binary: only 0 and 1 typed; a paste counts every other character as 0.
    {"BinTyped", neBin, 0, "", 0, "1021", false, "101", 5, 3, 3},
    {"BinPasteOthersAreZero", neBin, 0, "", 0, "1a1", true, "1a1", 5, 3, 1},
    {"BinOverMax", neBin, 5, "11", 2, "1", false, "11", 3, 2, 2},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class NumberEditTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(NumberEditTyping, ReadsBackOrRollsBack) {
    const TypingCase& c = GetParam();
    NumberEditFixture f;
    f.edit->SetKind(c.kind);
    f.edit->SetMaxValue(c.maxValue);
    f.edit->SetText(c.start);
    ASSERT_EQ(f.edit->LastGoodText(), c.start);
    f.peer->PlaceCaret(c.caret);
    f.changes.clear();

    if (c.paste)
        f.peer->Paste(c.input);
    else
        f.peer->Type(c.input);

    EXPECT_EQ(f.edit->Text(), c.text);
    EXPECT_EQ(f.peer->Text(), c.text);
    EXPECT_EQ(f.edit->Value(), c.value);
    EXPECT_EQ(f.peer->SelStart(), c.selStart);
    EXPECT_EQ(f.peer->SelLength(), 0);
    EXPECT_EQ(f.changes.size(), c.changes);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberEditTyping, ::testing::ValuesIn(kTyping),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumberEditTest, RefusedKeystrokeRaisesOnChangeForRestoreThenAtEnd) {
    NumberEditFixture f;
    f.edit->SetMaxValue(100);
    f.edit->SetText("10");
    f.peer->PlaceCaret(2);
    std::vector<int32_t> values;
    f.edit->OnChange = [&](TObject*) { values.push_back(f.edit->Value()); };

    f.peer->Type("1");

    // Nested run for the restored "10", then the outer run that refused "101".
    EXPECT_EQ(values, (std::vector<int32_t>{10, 10}));
    EXPECT_EQ(f.edit->LastGoodText(), "10");
    EXPECT_EQ(f.edit->LastCaret(), 2);
}

TEST(NumberEditTest, DroppedCharacterStillRecordsTextAndCaret) {
    NumberEditFixture f;
    f.edit->SetMaxValue(100);
    f.edit->SetText("10");
    f.peer->PlaceCaret(1);
    f.peer->Paste("5");  // "150" refused; no keystroke yet, so the caret goes to 0
    EXPECT_EQ(f.edit->Text(), "10");
    EXPECT_EQ(f.peer->SelStart(), 0);

    f.peer->PlaceCaret(1);
    f.peer->Type("x");  // dropped, yet it takes the caret for the next roll-back
    f.peer->Paste("5");
    EXPECT_EQ(f.edit->Text(), "10");
    EXPECT_EQ(f.peer->SelStart(), 1);
}

TEST(NumberEditTest, ValueWriterClampsAndWritesInTheCurrentRadix) {
    struct Case {
        TumNumberEditKind kind;
        int32_t maxValue, write, value;
        const char* text;
    };
    const Case cases[] = {
        {neDec, 0, -5, 0, "0"},          {neDec, 255, 300, 255, "255"},
        {neDec, 0, INT32_MAX, INT32_MAX, "2147483647"},
        {neHex, 0, 255, 255, "FF"},      {neHex, 100, 300, 100, "64"},
        {neBin, 0, 5, 5, "101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NumberEditFixture f;
        f.edit->SetKind(c.kind);
        f.edit->SetMaxValue(c.maxValue);
        f.edit->SetValue(c.write);
        EXPECT_EQ(f.edit->Value(), c.value);
        EXPECT_EQ(f.edit->Text(), c.text);
        EXPECT_EQ(f.peer->Text(), c.text);
        // The rewrite is read back like any change: it becomes the good text.
        EXPECT_EQ(f.edit->LastGoodText(), c.value == 0 ? "" : c.text);
        EXPECT_EQ(f.changes.size(), c.value == 0 ? 0u : 1u);
    }
}

TEST(NumberEditTest, MaxValueLowersValueOnlyWhenBelowIt) {
    NumberEditFixture f;
    f.edit->SetValue(80);
    f.changes.clear();

    f.edit->SetMaxValue(50);
    EXPECT_EQ(f.edit->Value(), 50);
    EXPECT_EQ(f.edit->Text(), "50");
    EXPECT_EQ(f.changes.size(), 1u);

    for (int32_t m : {100, 0}) {
        f.edit->SetMaxValue(m);
        EXPECT_EQ(f.edit->MaxValue(), m);
        EXPECT_EQ(f.edit->Value(), 50);
        EXPECT_EQ(f.edit->Text(), "50");
    }
    EXPECT_EQ(f.changes.size(), 1u);
}

TEST(NumberEditTest, MaxValueDoesNotReexamineTheText) {
    NumberEditFixture f;
    f.edit->SetKind(neHex);
    f.edit->SetText("fe");  // no maximum yet: 254
    f.edit->SetMaxValue(255);
    EXPECT_EQ(f.edit->Text(), "fe");
    EXPECT_EQ(f.edit->Value(), 254);
}

TEST(NumberEditTest, KindChangesOnlyHowTheNextTextIsRead) {
    NumberEditFixture f;
    f.edit->SetText("10");
    f.changes.clear();

    f.edit->SetKind(neHex);
    EXPECT_EQ(f.edit->Text(), "10");
    EXPECT_EQ(f.edit->Value(), 10);
    EXPECT_EQ(f.edit->AllowedChars(), "0123456789abcdefABCDEF");
    EXPECT_TRUE(f.changes.empty());

    f.peer->PlaceCaret(2);
    f.peer->Type("0");
    EXPECT_EQ(f.edit->Value(), 0x100);
}

TEST(NumberEditTest, LoadingOrDesigningSkipsTheReadBack) {
    for (bool designing : {false, true}) {
        SCOPED_TRACE(designing ? "designing" : "loading");
        NumberEditFixture f;
        f.edit->SetValue(7);
        f.changes.clear();
        if (designing)
            f.edit->SetDesigning(true);
        else
            f.edit->BeginLoading();

        f.edit->SetText("abc");

        EXPECT_EQ(f.edit->Text(), "abc");
        EXPECT_EQ(f.edit->Value(), 7);
        EXPECT_EQ(f.edit->LastGoodText(), "7");
        EXPECT_TRUE(f.changes.empty());
    }
}

// The program's two number edits as a design stores them, then a restored Text arriving
// through the property table as the persistent form applies it.
const char* const kDesign =
    "object F: TTestForm\n"
    "  object N: TumNumberEdit\n"
    "    Left = 8\n"
    "    Top = 18\n"
    "    Width = 57\n"
    "    Height = 21\n"
    "    TabOrder = 0\n"
    "    Text = '0'\n"
    "    OnChange = NChange\n"
    "    MaxValue = 0\n"
    "    Value = 0\n"
    "  end\n"
    "end\n";

TEST(NumberEditTest, FirstRestoredTextIsReadOrLeavesTheEditEmpty) {
    struct Case {
        const char* restored;
        const char* text;
        int32_t value;
        size_t changes;
    };
    const Case cases[] = {
        {"5", "5", 5, 1},
        {"0", "0", 0, 0},          // equal text: no change at all
        {"-3", "-3", -3, 1},       // no maximum: negatives are taken
        {"abc", "", 0, 2},         // refused; the last good text is still empty
        {"99999999999", "", 0, 2},
    };
    RegisterStandardClasses();
    RegisterEditClasses();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restored);
        sim::SimSystem sys;
        auto proc = sys.NewProcess();
        TApplication app(*proc);
        auto* form = new TTestForm(&app, kDesign);
        form->Create();
        auto* edit = dynamic_cast<TumNumberEdit*>(form->FindComponent("N"));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->LastGoodText(), "");
        EXPECT_TRUE(form->senders.empty());  // nothing raised while loading

        const TPropInfo* text = edit->ClassInfo().FindProp("Text");
        ASSERT_NE(text, nullptr);
        SetStrProp(*edit, *text, c.restored);

        EXPECT_EQ(edit->Text(), c.text);
        EXPECT_EQ(edit->Value(), c.value);
        // The design's handler is the number edit's own event, raised with the edit.
        EXPECT_EQ(form->senders, std::vector<TObject*>(c.changes, edit));
    }
}

TEST(NumberEditTest, StoredValuesAreAppliedWithoutReadBack) {
    RegisterStandardClasses();
    RegisterEditClasses();
    sim::SimSystem sys;
    auto proc = sys.NewProcess();
    TApplication app(*proc);
    auto* form = new TTestForm(&app,
                               "object F: TTestForm\n"
                               "  object N: TumNumberEdit\n"
                               "    Text = '0'\n"
                               "    OnChange = NChange\n"
                               "    Kind = neHex\n"
                               "    MaxValue = 255\n"
                               "    Value = 300\n"
                               "  end\n"
                               "end\n");
    form->Create();
    auto* edit = dynamic_cast<TumNumberEdit*>(form->FindComponent("N"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Kind(), neHex);
    EXPECT_EQ(edit->Value(), 255);
    EXPECT_EQ(edit->Text(), "FF");
    EXPECT_EQ(edit->LastGoodText(), "");
    EXPECT_TRUE(form->senders.empty());
}

}  // namespace
}  // namespace kes
