// PersistentFormTest.cpp - both windows restoring their state from the INI file and saving it at exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SimProgram.h"
#include "controls/ButtonComps.h"
#include "toolkit/IniFile.h"

using namespace kes;
using namespace kes::test;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// RefusedWriteIsReportedOnceAndLeavesTheFileAlone makes this folder read-only and expects the
// write to kIni to fail, so kIni has to lie in it.
const std::string kDir = "C:\\Program Files\\Kestrune";
// Edit1's text in the design, which a start without a readable settings file shows.
const std::string kSaverPath = "C:\\WINDOWS\\System32\\scrnsave.scr";
constexpr int32_t kClNavy = 0x800000;
// A colour without an identifier, unlike clNavy; PropertyToText gives an empty text for it.
constexpr int32_t kGray = 4343106;

// A section as it stands in the file: keys in file order with their values.
Entries SectionOf(const sim::SimSystem& sys, const std::string& section) {
    Entries out;
    std::optional<std::string> text = sys.files.Get(kIni);
    if (!text) return out;
    IniDocument doc(*text);
    for (const std::string& k : doc.Keys(section)) out.emplace_back(k, *doc.Value(section, k));
    return out;
}

std::vector<std::string> KeysOf(const Entries& e) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : e) keys.push_back(k);
    return keys;
}

// Opens the way to opacity() and color() of the simulated window, which show what reached the
// native side. The cast to a reference throws if the window is of another class.
sim::SimWindow& ShadeWindow(SimProgram& p) { return dynamic_cast<sim::SimWindow&>(p.shade().Window()); }

// The order is Top, Left, Width, Height, as in the settings file, whereas SetBounds takes left
// first: SetBounds(-4, 20, 291, 400) reads back as "20,-4,291,400".
std::string Bounds(const TControl& c) {
    return std::to_string(c.Top()) + "," + std::to_string(c.Left()) + "," + std::to_string(c.Width()) +
           "," + std::to_string(c.Height());
}

// Four bounds and sixteen properties, in the order a new section gets them. A run with both combo
// boxes empty stores 18 of them, hence the size() - 2 in later tests.
const std::vector<std::string> kForm1Keys = {
    "Top", "Left", "Width", "Height",
    "IdleMouseMinutes.Text", "Edit1.Text", "CheckBox1.Checked", "ComboBox1.Text",
    "CheckBox2.Checked", "CheckBox3.Checked", "ComboBox2.Text", "PwrFailDelay1.Text",
    "CheckBox4.Checked", "Quit1.Checked", "Prefs1.Checked", "WinLoop1.Checked",
    "PowerMonitor1.Checked", "UseTransparency1.Checked", "Lockon1.Checked", "Standby1.Checked"};

// The Shade window built on its own, counting the scroll bar's changes during the restore:
// the program's handler leaves no trace of how often it ran.
struct CountingShade : app::TTransForm1 {
    using TTransForm1::TTransForm1;
    // Counts changes made during the restore alone; LoadProperties puts the plain handler back
    // afterwards.
    int scrollChanges = 0;
    // Wraps the scroll bar's handler before the base class restores the position, as the change is
    // raised inside that call. The wrapper still runs the program's handler, so the opacity is set
    // as in a normal start.
    void LoadProperties(TIniFile& ini) override {
        // Copied first, so that the wrapper calls the program's handler and not itself.
        TNotifyEvent handler = ScrollBar1->OnChange;
        ScrollBar1->OnChange = [this, handler](TObject* s) {
            ++scrollChanges;
            handler(s);
        };
        TTransForm1::LoadProperties(ini);
        ScrollBar1->OnChange = handler;
    }
};

}  // namespace

// ---- first run, key order, round trip ----

TEST(PersistentForm, FirstRunStartsFromTheDesignAndCreatesBothSections) {
    sim::SimSystem sys;
    SimProgram p(sys);
    EXPECT_EQ(Bounds(p.f()), "153,391,291,362");
    EXPECT_EQ(p.shade().ScrollBar1->Position(), 10);
    // No opacity has been set although the position is 10: it follows from the scroll bar's
    // change, and a position that comes from the design raises none.
    EXPECT_FALSE(ShadeWindow(p).opacity().has_value());
    EXPECT_EQ(p.shade().Color(), kClNavy);
    EXPECT_TRUE(p.shade().RadioButton1->Checked());
    EXPECT_EQ(p.f().IdleMouseMinutes->Text(), "0");
    // Taken while the window is up, to compare with the four bounds the save writes.
    const std::string shadeBounds = Bounds(p.shade());
    p.End();

    EXPECT_TRUE(sys.boxes.empty());
    Entries shade = SectionOf(sys, "TransForm1");
    // Four bounds and eight properties. The ASSERT guards the indexing and the iterator arithmetic
    // below.
    ASSERT_EQ(shade.size(), 12u);
    // Joined in the format of Bounds(), so that the two texts compare directly.
    EXPECT_EQ(shade[0].second + "," + shade[1].second + "," + shade[2].second + "," + shade[3].second,
              shadeBounds);
    EXPECT_EQ(Entries(shade.begin() + 4, shade.end()),
              (Entries{{"ScrollBar1.Position", "10"},
                       {"RadioButton1.Checked", "TRUE"},
                       {"RadioButton2.Checked", "FALSE"},
                       {"RadioButton3.Checked", "FALSE"},
                       {"RadioButton4.Checked", "FALSE"},
                       {"Quit1.Checked", "FALSE"},
                       {"Tray1.Checked", "FALSE"},
                       {"Trayonformclick1.Checked", "FALSE"}}));
    EXPECT_EQ(KeysOf(Entries(shade.begin(), shade.begin() + 4)),
              (std::vector<std::string>{"Top", "Left", "Width", "Height"}));

    // Empty combo-box texts are not written; everything else is.
    Entries form1 = SectionOf(sys, "Form1");
    Entries expected = {{"Top", "153"}, {"Left", "391"}, {"Width", "291"}, {"Height", "362"},
                        {"IdleMouseMinutes.Text", "0"}, {"Edit1.Text", kSaverPath},
                        {"CheckBox1.Checked", "FALSE"}, {"CheckBox2.Checked", "FALSE"},
                        {"CheckBox3.Checked", "FALSE"}, {"PwrFailDelay1.Text", "0"},
                        {"CheckBox4.Checked", "FALSE"}, {"Quit1.Checked", "FALSE"},
                        {"Prefs1.Checked", "FALSE"}, {"WinLoop1.Checked", "FALSE"},
                        {"PowerMonitor1.Checked", "FALSE"}, {"UseTransparency1.Checked", "FALSE"},
                        {"Lockon1.Checked", "FALSE"}, {"Standby1.Checked", "FALSE"}};
    // Compares order as well as content, and would also show an extra key.
    EXPECT_EQ(form1, expected);
}

TEST(PersistentForm, AllSixteenKeysOfTheFirstWindowComeInComponentOrder) {
    sim::SimSystem sys;
    SimProgram p(sys);
    // Both combo boxes need a text, since an empty one is not written and its key would be missing
    // from the list.
    p.f().ComboBox1->UserEdit("F6");
    p.f().ComboBox2->UserEdit("1F");
    p.End();
    EXPECT_EQ(KeysOf(SectionOf(sys, "Form1")), kForm1Keys);
}

TEST(PersistentForm, ValuesChangedDuringARunComeBackAtTheNextStart) {
    sim::SimSystem sys;
    {
        SimProgram p(sys);
        app::TForm1& f = p.f();
        // Left is -4 and top is 20. The width keeps the design's 291, which the window's
        // constraints would impose anyway.
        f.SetBounds(-4, 20, 291, 400);
        f.Edit1->UserChangedText("D:\\Savers\\stars.scr");
        f.IdleMouseMinutes->UserChangedText("7");
        f.PwrFailDelay1->UserChangedText("30");
        f.CheckBox1->Toggle();
        f.ComboBox2->UserEdit("88");
        p.ChooseMenu("Transparency");
        // Comes back as opacity 153, which is 255 * (100 - 40) / 100.
        p.shade().ScrollBar1->SetPosition(40);
        p.shade().RadioButton3->SetChecked(true);  // Black
        // Top, left and width return at the next start; the height of 500 does not, because the
        // window's start-up sets its own.
        p.shade().SetBounds(10, 30, 640, 500);
        p.End();
    }
    // Shares only the simulated system with the first run, so what it shows of that run has come
    // through the settings file.
    SimProgram q(sys);
    app::TForm1& f = q.f();
    EXPECT_EQ(Bounds(f), "20,-4,291,400");
    EXPECT_EQ(f.Edit1->Text(), "D:\\Savers\\stars.scr");
    EXPECT_EQ(f.IdleMouseMinutes->Value(), 7);
    EXPECT_EQ(f.PwrFailDelay1->Value(), 30);
    EXPECT_TRUE(f.CheckBox1->Checked());
    EXPECT_EQ(f.ComboBox2->Text(), "88");
    EXPECT_TRUE(f.UseTransparency1->Checked());
    // The Shade window's own start-up runs after the restore and sets its height: the
    // screen's 768 inside the frame, which without a title bar is the border alone.
    plat::FrameInsets frame = q.proc->FrameOf(ShadeWindow(q).frame());
    EXPECT_EQ(Bounds(q.shade()), "30,10,640," + std::to_string(768 + frame.top + frame.bottom));
    EXPECT_EQ(q.shade().ScrollBar1->Position(), 40);
    EXPECT_EQ(ShadeWindow(q).opacity(), std::optional<uint8_t>(153));
    // The design checks RadioButton1; the stored values have to undo that as well as check
    // RadioButton3.
    EXPECT_FALSE(q.shade().RadioButton1->Checked());
    EXPECT_TRUE(q.shade().RadioButton3->Checked());
    EXPECT_EQ(q.shade().Color(), 0);
    // The form's colour and the native window's are checked apart, as one could change without the
    // other.
    EXPECT_EQ(ShadeWindow(q).color(), 0u);
    EXPECT_TRUE(sys.boxes.empty());
}

TEST(PersistentForm, WithoutItsOwnFileTheSystemDefaultsAreReadAndTheOwnFileIsWritten) {
    sim::SimSystem sys;
    const std::string defaults = "C:\\ProgramData\\Kestrune\\Kestrune.ini";
    const std::string given = "[Form1]\r\nComboBox2.Text=88\r\n; the system's\r\n";
    // kIni does not exist yet, which is the condition for this file to be read.
    sys.settingsDefaults = defaults;
    sys.files.Put(defaults, given);
    {
        SimProgram p(sys);
        EXPECT_EQ(p.f().ComboBox2->Text(), "88");
        p.ChooseMenu("Prefs");
        EXPECT_TRUE(sys.boxes.empty());
        // The combo box text is read as hexadecimal: "88" gives 0x88, not 88.
        EXPECT_EQ(p.state().KeepAwakeKey, 0x88);
        p.f().ComboBox2->UserEdit("5F");
        p.End();
    }
    // The defaults file stays byte for byte the same, its comment line included.
    EXPECT_EQ(sys.files.Get(defaults), given);
    Entries form1 = SectionOf(sys, "Form1");
    ASSERT_FALSE(form1.empty());
    // The new file is built from the window and is no copy of the defaults, where ComboBox2.Text
    // was the first key of the section.
    EXPECT_EQ(form1.front().first, "Top");
    EXPECT_NE(std::find(form1.begin(), form1.end(), std::pair<std::string, std::string>("ComboBox2.Text", "5F")),
              form1.end());
    // The program's own file, once there, is the only one read.
    SimProgram q(sys);
    // Both files now hold this key, "5F" in the program's own and "88" in the defaults.
    EXPECT_EQ(q.f().ComboBox2->Text(), "5F");
}

// ---- restoring ----

TEST(PersistentForm, BoundOfZeroOrNoNumberKeepsTheDesignNegativeIsApplied) {
    // Zero counts as no value, so a stored 0, a missing key and an unreadable text all leave the
    // design's bound, while a negative number is applied. Hexadecimal is understood: Height=0x1F
    // gives 31, but Left=12x is no number and leaves 391.
    const struct {
        const char* stored;
        const char* bounds;  // Top, Left, Width, Height after start
    } cases[] = {
        {"Top=0\r\nLeft=0\r\nWidth=0\r\nHeight=0\r\n", "153,391,291,362"},
        // The width stays 291 by the window's constraints.
        {"Top=-4\r\nLeft=-32000\r\nWidth=300\r\nHeight=-8\r\n", "-4,-32000,291,-8"},
        {"Top=abc\r\nLeft=12x\r\nWidth=\r\nHeight=0x1F\r\n", "153,391,291,31"},
        {"Left=5\r\n", "153,5,291,362"},
    };
    for (const auto& c : cases) {
        sim::SimSystem sys;
        sys.files.Put(kIni, std::string("[Form1]\r\n") + c.stored);
        SimProgram p(sys);
        EXPECT_EQ(Bounds(p.f()), c.bounds) << c.stored;
    }
}

TEST(PersistentForm, OnlyExactTrueAndFalseSetABoolean) {
    // The two controls start from opposite values, which tells "set to false" from "left alone".
    // FALSE gives false for both; "True" is not recognised and leaves CheckBox1 false and
    // RadioButton1 true. Blanks around the word do not matter, its case does.
    const struct {
        const char* text;
        bool checkBox;  // CheckBox1, false in the design
        bool radio1;    // RadioButton1, true in the design
    } cases[] = {
        {"TRUE", true, true},   {"FALSE", false, false}, {"True", false, true},
        {"true", false, true},  {"1", false, true},      {"0", false, true},
        {"yes", false, true},   {" TRUE ", true, true},
    };
    for (const auto& c : cases) {
        sim::SimSystem sys;
        sys.files.Put(kIni, std::string("[Form1]\r\nCheckBox1.Checked=") + c.text +
                                "\r\nUseTransparency1.Checked=" + c.text +
                                "\r\n[TransForm1]\r\nRadioButton1.Checked=" + c.text + "\r\n");
        SimProgram p(sys);
        EXPECT_EQ(p.f().CheckBox1->Checked(), c.checkBox) << c.text;
        EXPECT_EQ(p.f().UseTransparency1->Checked(), c.checkBox) << c.text;
        EXPECT_EQ(p.shade().RadioButton1->Checked(), c.radio1) << c.text;
        // Unchecking raises no click: the colour stays the design's.
        EXPECT_EQ(p.shade().Color(), kClNavy) << c.text;
    }
}

TEST(PersistentForm, ScrollBarPositionIsClampedAndRaisesItsChangeOnlyWhenItMoves) {
    // This test builds the window without SimProgram, so it registers the classes the design names
    // before the form is created.
    RegisterStandardClasses();
    app::RegisterShadeClasses();
    // Positions end up within 3 to 70: 99 becomes 70 and -5 becomes 3. The opacity follows as 255
    // * (100 - position) / 100, rounded down, so 25 gives 191 and 70 gives 76. A stored 10 equals
    // the design's position, so no change is raised and the opacity stays unset.
    const struct {
        const char* text;
        int32_t position;
        int changes;
        std::optional<uint8_t> alpha;
    } cases[] = {
        {"10", 10, 0, std::nullopt}, {"25", 25, 1, 191}, {"99", 70, 1, 76},
        {"-5", 3, 1, 247},           {"abc", 10, 0, std::nullopt}, {"", 10, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        sim::SimSystem sys;
        sys.files.Put(kIni, std::string("[TransForm1]\r\nScrollBar1.Position=") + c.text + "\r\n");
        auto proc = sys.NewProcess(kExe);
        TApplication app(*proc);
        // The restore takes place inside this call, so the count is complete when it returns.
        auto* shade = app.CreateForm<CountingShade>();
        EXPECT_EQ(shade->ScrollBar1->Position(), c.position) << c.text;
        EXPECT_EQ(shade->scrollChanges, c.changes) << c.text;
        EXPECT_EQ(dynamic_cast<sim::SimWindow&>(shade->Window()).opacity(), c.alpha) << c.text;
    }
}

TEST(PersistentForm, RestoredCheckBoxRunsItsClickRestoredComboBoxRaisesNothing) {
    sim::SimSystem sys;
    sys.files.Put(kIni,
                  "[Form1]\r\nCheckBox4.Checked=TRUE\r\nComboBox1.Text=F6\r\nComboBox2.Text=1F\r\n");
    SimProgram p(sys);
    EXPECT_TRUE(p.f().CheckBox4->Checked());
    // The file says nothing about PowerMonitor1; it is checked by the click that restoring
    // CheckBox4 raises.
    EXPECT_TRUE(p.f().PowerMonitor1->Checked());
    EXPECT_EQ(p.f().ComboBox1->Text(), "F6");
    // F4 is still the hotkey although ComboBox1 shows F6: the restored text did not run the
    // handler that would apply it.
    EXPECT_TRUE(sys.HotKeyRegistered({}, plat::key::F(4)));
    EXPECT_EQ(p.f().ComboBox2->Text(), "1F");
    // Stays 0 for the same reason, with "1F" in ComboBox2; choosing Prefs is what takes up a
    // restored key, as the test with the system defaults shows.
    EXPECT_EQ(p.state().KeepAwakeKey, 0);
}

TEST(PersistentForm, RestoredRadioButtonSetsTheColourThroughItsClick) {
    // A restored TRUE on an unchecked button raises the click that sets the colour and unchecks
    // the others. In the last case the FALSE lines come first: they leave no button checked and
    // the colour as it was, then RadioButton4 sets its own.
    const struct {
        const char* stored;
        int checkedIndex;  // 0-based among RadioButton1..4
        int32_t color;
    } cases[] = {
        {"RadioButton2.Checked=TRUE", 1, kGray},
        {"RadioButton1.Checked=TRUE", 0, kClNavy},  // checked already: no click
        // As a run with Red chosen writes it.
        {"RadioButton1.Checked=FALSE\r\nRadioButton2.Checked=FALSE\r\n"
         "RadioButton3.Checked=FALSE\r\nRadioButton4.Checked=TRUE",
         3, 13209},
    };
    for (const auto& c : cases) {
        sim::SimSystem sys;
        sys.files.Put(kIni, std::string("[TransForm1]\r\n") + c.stored + "\r\n");
        SimProgram p(sys);
        app::TTransForm1& s = p.shade();
        TRadioButton* radios[] = {s.RadioButton1, s.RadioButton2, s.RadioButton3, s.RadioButton4};
        // Checks all four buttons, so a second one left checked would fail too.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(radios[i]->Checked(), i == c.checkedIndex) << c.stored << i;
        EXPECT_EQ(s.Color(), c.color) << c.stored;
        // One click has to reach four places: the form, its native window, the panel and the
        // button. Each keeps a colour of its own.
        EXPECT_EQ(ShadeWindow(p).color(), plat::Color(c.color)) << c.stored;
        EXPECT_EQ(s.Panel1->Color(), c.color) << c.stored;
        EXPECT_EQ(s.EncartaButton3->Color(), c.color) << c.stored;
    }
}

TEST(PersistentForm, NumberEditTakesItsValueFromTheRestoredText) {
    // An accepted text is shown as stored, so "007" keeps its zeros and has the value 7. A refused
    // one goes back to the last good text, which is still empty at this point, so the edit ends up
    // blank with value 0 and does not return to the design's "0".
    const struct {
        const char* text;
        const char* shown;
        int32_t value;
    } cases[] = {
        {"5", "5", 5}, {"007", "007", 7}, {"-3", "-3", -3}, {"0", "0", 0},
        {"abc", "", 0}, {"5x", "", 0}, {"99999999999", "", 0},
    };
    for (const auto& c : cases) {
        sim::SimSystem sys;
        sys.files.Put(kIni, std::string("[Form1]\r\nIdleMouseMinutes.Text=") + c.text +
                                "\r\nPwrFailDelay1.Text=" + c.text + "\r\n");
        SimProgram p(sys);
        for (TumNumberEdit* e : {p.f().IdleMouseMinutes, p.f().PwrFailDelay1}) {
            EXPECT_EQ(e->Text(), c.shown) << c.text << " " << e->Name();
            EXPECT_EQ(e->Value(), c.value) << c.text << " " << e->Name();
        }
    }
}

TEST(PersistentForm, RestoredIdleThresholdIsInForceFromTheFirstTick) {
    sim::SimSystem sys;
    // Must take effect without the user touching the edit, since the first tick already counts
    // towards it.
    sys.files.Put(kIni, "[Form1]\r\nIdleMouseMinutes.Text=3\r\n");
    SimProgram p(sys);
    // Still mouse: ticks 1 and 2 keep counting, the third reaches the threshold.
    sys.Advance(59000 * 2);
    EXPECT_EQ(p.state().StandbyActive, 0);
    // Each 59000 ms brings one more tick, and this one makes the count reach 3.
    sys.Advance(59000);
    EXPECT_EQ(p.state().StandbyActive, 1);
}

TEST(PersistentForm, SectionAndKeyNamesMatchWithoutCaseAndKeepTheirSpelling) {
    sim::SimSystem sys;
    sys.files.Put(kIni,
                  "[FORM1]\r\nedit1.TEXT=D:\\a.scr\r\nTOP=-7\r\n"
                  "[transform1]\r\nscrollbar1.position=25\r\nradiobutton2.checked=TRUE\r\n");
    {
        SimProgram p(sys);
        EXPECT_EQ(p.f().Edit1->Text(), "D:\\a.scr");
        EXPECT_EQ(p.f().Top(), -7);
        EXPECT_EQ(ShadeWindow(p).opacity(), std::optional<uint8_t>(191));
        EXPECT_EQ(p.shade().Color(), kGray);
    }
    // The save finds the same keys: no second spelling is added.
    Entries form1 = SectionOf(sys, "Form1");
    // The two keys already there are reused and sixteen are added. A save that compared case would
    // append Edit1.Text and Top again and give twenty.
    EXPECT_EQ(form1.size(), kForm1Keys.size() - 2);  // no combo-box texts
    // Stored keys keep their place as well as their spelling; new ones go after them, although Top
    // comes first in a new section.
    EXPECT_EQ(form1[0], (Entries::value_type{"edit1.TEXT", "D:\\a.scr"}));
    EXPECT_EQ(form1[1], (Entries::value_type{"TOP", "-7"}));
    Entries shade = SectionOf(sys, "TransForm1");
    EXPECT_EQ(shade.size(), 12u);
    EXPECT_EQ(shade[0], (Entries::value_type{"scrollbar1.position", "25"}));
    const std::string text = *sys.files.Get(kIni);
    // SectionOf ignores case, so this case-sensitive search of the raw text is what rules out a
    // second header.
    EXPECT_EQ(text.find("[Form1]"), std::string::npos);
    EXPECT_EQ(text.find("[TransForm1]"), std::string::npos);
}

TEST(PersistentForm, ForeignLinesSurviveASaveByteForByte) {
    sim::SimSystem sys;
    { SimProgram first(sys); }
    // The program in the block above has ended and saved by the time its scope closes, without a
    // call to End().
    const std::string saved = *sys.files.Get(kIni);

    // Put comments, stray text, unknown keys, a very long value and another section around
    // the saved entries; a run that changes nothing must leave every byte as it is.
    const std::string longValue(3000, 'v');
    // Uses bare \n endings in front of the program's \r\n lines, and a value with trailing blanks,
    // so that a save which normalised either would be noticed.
    std::string edited = "; settings of Kestrune\n\n[Other]\nkeep=me \t\n" + saved;
    // The ASSERT leaves the lambda only, not the test; it keeps insert() from being called with
    // npos when the line is not found.
    auto insertAfter = [&](const std::string& line, const std::string& extra) {
        size_t at = edited.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        edited.insert(at + line.size(), extra);
    };
    insertAfter("[TransForm1]\r\n", "; shade\r\ngarbage without equals\r\nUnknown.Key = 1\r\n");
    insertAfter("Edit1.Text=" + kSaverPath + "\r\n", "Long.Value=" + longValue + "\r\n\r\n");
    // Has no line end, so a save that completed the last line would change the file.
    edited += "[Tail]\nlast=line without ending";
    sys.files.Put(kIni, edited);
    { SimProgram again(sys); }
    EXPECT_EQ(*sys.files.Get(kIni), edited);

    // A changed value rewrites its own line only.
    {
        SimProgram third(sys);
        third.shade().ScrollBar1->SetPosition(33);
    }
    std::string expected = edited;
    size_t at = expected.find("ScrollBar1.Position=10");
    ASSERT_NE(at, std::string::npos);
    // 22 is the length of "ScrollBar1.Position=10". The new value has as many digits, so no other
    // byte moves.
    expected.replace(at, 22, "ScrollBar1.Position=33");
    EXPECT_EQ(*sys.files.Get(kIni), expected);
    EXPECT_TRUE(sys.boxes.empty());
}

TEST(PersistentForm, ValueLongerThanTheReadLimitIsCut) {
    sim::SimSystem sys;
    // 3000 characters: three for the drive and 2997 of filler. The read keeps 2047, which is the
    // drive and 2044 of the filler.
    const std::string path = "C:\\" + std::string(2997, 'p');
    sys.files.Put(kIni, "[Form1]\r\nEdit1.Text=" + path + "\r\n");
    {
        SimProgram p(sys);
        EXPECT_EQ(p.f().Edit1->Text(), path.substr(0, 2047));
    }
    // What the window held is what it saves.
    IniDocument doc(*sys.files.Get(kIni));
    // The cut is permanent, as the save replaces the longer value in the file with the shorter
    // one.
    EXPECT_EQ(doc.Value("Form1", "Edit1.Text"), path.substr(0, 2047));
}

TEST(PersistentForm, TextEmptiedDuringTheRunKeepsItsLastSavedValue) {
    sim::SimSystem sys;
    sys.files.Put(kIni,
                  "[Form1]\r\nIdleMouseMinutes.Text=5\r\nComboBox1.Text=F6\r\nComboBox2.Text=1F\r\n");
    {
        SimProgram p(sys);
        // An empty text is not written, so the save leaves the old line where it is and the next
        // start brings the 5 back.
        p.f().IdleMouseMinutes->UserChangedText("");
        EXPECT_EQ(p.f().IdleMouseMinutes->Value(), 0);
        p.f().ComboBox1->UserEdit("");
        // A control with a text, to show that the save did take place and passed over just the
        // empty ones.
        p.f().ComboBox2->UserEdit("88");
    }
    IniDocument doc(*sys.files.Get(kIni));
    EXPECT_EQ(doc.Value("Form1", "IdleMouseMinutes.Text"), "5");
    EXPECT_EQ(doc.Value("Form1", "ComboBox1.Text"), "F6");
    EXPECT_EQ(doc.Value("Form1", "ComboBox2.Text"), "88");

    SimProgram q(sys);
    EXPECT_EQ(q.f().IdleMouseMinutes->Value(), 5);
    EXPECT_EQ(q.f().ComboBox1->Text(), "F6");
}

// ---- faults ----

TEST(PersistentForm, RefusedWriteIsReportedOnceAndLeavesTheFileAlone) {
    const std::string stored =
        "[Form1]\r\nEdit1.Text=D:\\a.scr\r\nIdleMouseMinutes.Text=5\r\n"
        "[TransForm1]\r\nScrollBar1.Position=25\r\n";
    // Three ways to end the program. Each has to reach the save, report its failure and still
    // finish the rest of the exit.
    enum class Exit { Loop, Quit, Session };
    const struct {
        const char* what;
        std::string readOnly;
        bool fileThere;
        Exit exit;
    } cases[] = {
        {"read-only file, loop ends", kIni, true, Exit::Loop},
        {"read-only file, Quit", kIni, true, Exit::Quit},
        {"read-only folder, session ends", kDir, true, Exit::Session},
        {"read-only folder, no file yet", kDir, false, Exit::Quit},
    };
    for (const auto& c : cases) {
        sim::SimSystem sys;
        if (c.fileThere) sys.files.Put(kIni, stored);
        // Takes a file or a folder; either must refuse the write, and a read-only folder refuses a
        // new file as well.
        sys.files.SetReadOnly(c.readOnly, true);
        SimProgram p(sys);
        if (c.fileThere) {
            EXPECT_EQ(p.f().Edit1->Text(), "D:\\a.scr") << c.what;
            EXPECT_EQ(p.f().IdleMouseMinutes->Value(), 5) << c.what;
            EXPECT_EQ(ShadeWindow(p).opacity(), std::optional<uint8_t>(191)) << c.what;
        }
        // Three ticks stay below the stored threshold of 5, so the cases with a file do not
        // activate.
        sys.Advance(59000 * 3);  // runs as usual
        // The refusal shows up when the program saves, not at its start or while it runs.
        EXPECT_TRUE(sys.boxes.empty()) << c.what;
        switch (c.exit) {
            case Exit::Loop: p.End(); break;
            case Exit::Quit: p.ChooseMenu("Quit"); break;
            case Exit::Session: p.proc->EndSession(); break;
        }
        EXPECT_TRUE(p.program->Finished()) << c.what;
        // Two windows have settings to save, yet there is one box: the write they share fails
        // once.
        ASSERT_EQ(sys.boxes.size(), 1u) << c.what;
        EXPECT_TRUE(sys.boxes[0].error) << c.what;
        EXPECT_EQ(sys.boxes[0].caption, "Kestrune") << c.what;
        EXPECT_EQ(sys.boxes[0].text, "Unable to write to " + kIni + ".") << c.what;
        if (c.fileThere)
            EXPECT_EQ(sys.files.Get(kIni), stored) << c.what;
        else
            EXPECT_FALSE(sys.files.Get(kIni).has_value()) << c.what;
        EXPECT_EQ(p.proc->TrayIconCount(), 0) << c.what;  // the rest of the exit path ran
    }
}

// Both windows go out in one write: a process ended at any moment of the save leaves the
// old file or the new one, never one window's part of the new.
TEST(PersistentForm, ExitWritesBothWindowsInOneReplace) {
    sim::SimSystem sys;
    const std::string stored = "; mine\r\n[Form1]\r\nIdleMouseMinutes.Text=5\r\n";
    sys.files.Put(kIni, stored);
    {
        SimProgram p(sys);
        sys.Advance(59000 * 3);
        EXPECT_EQ(sys.files.ReplaceCount(), 0);  // nothing before the end
        p.shade().ScrollBar1->SetPosition(33);
        p.End();
        // One replacement for two sections; saving window by window would give 2.
        EXPECT_EQ(sys.files.ReplaceCount(), 1);
    }
    // Both sections are complete after that one write, though the file held a single key before.
    EXPECT_EQ(SectionOf(sys, "TransForm1").size(), 12u);
    EXPECT_EQ(SectionOf(sys, "Form1").size(), kForm1Keys.size() - 2);

    // A passing fault on that write costs this run's changes, never the file.
    const std::string saved = *sys.files.Get(kIni);
    SimProgram q(sys);
    q.shade().ScrollBar1->SetPosition(44);
    q.f().IdleMouseMinutes->UserChangedText("9");
    // Fails one replacement and lets the next succeed, so a second attempt would get through and
    // raise the count checked below.
    sys.files.failNextReplaces = 1;
    q.End();
    ASSERT_EQ(sys.boxes.size(), 1u);
    EXPECT_EQ(sys.boxes[0].text, "Unable to write to " + kIni + ".");
    EXPECT_EQ(sys.files.Get(kIni), saved);
    // Still the 1 from the first run: a failed replacement is not counted.
    EXPECT_EQ(sys.files.ReplaceCount(), 1);  // and no window tried again on its own
}

TEST(PersistentForm, UnreadableFileStartsFromTheDesignAndIsNotOverwritten) {
    sim::SimSystem sys;
    const std::string stored =
        "[Form1]\r\nEdit1.Text=D:\\a.scr\r\nIdleMouseMinutes.Text=2\r\n"
        "[TransForm1]\r\nScrollBar1.Position=25\r\n";
    sys.files.Put(kIni, stored);
    // The content stays in the simulated disk and Get() still returns it to the test, while the
    // program's own read fails.
    sys.files.SetUnreadable(kIni, true);
    SimProgram p(sys);
    // An unreadable file is treated at the start like a missing one; the difference shows at the
    // end, when it is not replaced.
    EXPECT_EQ(p.f().Edit1->Text(), kSaverPath);
    EXPECT_EQ(p.f().IdleMouseMinutes->Value(), 0);
    EXPECT_FALSE(ShadeWindow(p).opacity().has_value());

    // Still running: the activation hotkey works.
    EXPECT_TRUE(sys.PressHotKey({}, plat::key::F(4)));
    EXPECT_EQ(p.state().StandbyActive, 1);
    p.End();
    // Saving over a file it could not read would lose the user's settings.
    EXPECT_EQ(sys.files.Get(kIni), stored);
    ASSERT_EQ(sys.boxes.size(), 1u);
    EXPECT_EQ(sys.boxes[0].text, "Unable to write to " + kIni + ".");
}

TEST(PersistentForm, RefusedSecondInstanceReadsAtStartAndWritesAtItsEnd) {
    sim::SimSystem sys;
    sys.files.Put(kIni, "[Form1]\r\nEdit1.Text=D:\\a.scr\r\n[TransForm1]\r\nScrollBar1.Position=25\r\n");
    SimProgram first(sys);
    SimProgram second(sys);
    // The first instance is running, so this one gives up, but its windows have been created and
    // restored by then.
    ASSERT_TRUE(second.Terminated());
    EXPECT_EQ(second.f().Edit1->Text(), "D:\\a.scr");
    EXPECT_EQ(ShadeWindow(second).opacity(), std::optional<uint8_t>(191));

    // With the file gone, what the second instance writes can come only from the values it read at
    // its start.
    sys.files.Remove(kIni);
    second.End();
    EXPECT_EQ(KeysOf(SectionOf(sys, "Form1")).size(), kForm1Keys.size() - 2);
    EXPECT_EQ(SectionOf(sys, "TransForm1").size(), 12u);
    IniDocument doc(*sys.files.Get(kIni));
    EXPECT_EQ(doc.Value("Form1", "Edit1.Text"), "D:\\a.scr");
    EXPECT_EQ(doc.Value("TransForm1", "ScrollBar1.Position"), "25");
    // The end of the second instance leaves the first one running.
    EXPECT_FALSE(first.Terminated());
}

// ---- the value-text rules beyond this program's own properties ----

TEST(PersistentForm, ColourAndOtherEnumerationPropertiesFollowTheirTextRules) {
    sim::SimSystem sys;
    SimProgram p(sys);
    TPanel& panel = *p.f().Panel1;
    // FindProp's result is used without a check for null, so both names have to be published by
    // the panel's class.
    const TPropInfo& color = *panel.ClassInfo().FindProp("Color");
    const TPropInfo& bevel = *panel.ClassInfo().FindProp("BevelOuter");

    panel.SetColor(kClNavy);
    EXPECT_EQ(PropertyToText(panel, color), "clNavy");
    panel.SetColor(kGray);
    EXPECT_EQ(PropertyToText(panel, color), "");  // no identifier: not stored

    // The rows build on each other: "junk" is ignored and leaves the 13209 of the row before it,
    // so their order matters. Identifiers are matched without case and plain decimal numbers are
    // taken.
    const struct {
        const char* text;
        int32_t color;
    } applied[] = {{"clBlack", 0}, {"clnavy", kClNavy}, {"13209", 13209}, {"junk", 13209}};
    for (const auto& a : applied) {
        TextToProperty(panel, color, a.text);
        EXPECT_EQ(panel.Color(), a.color) << a.text;
    }

    // An enumeration that is neither a colour nor a boolean is not carried in either direction: it
    // gives no text to store, and a valid name read from a file changes nothing.
    EXPECT_EQ(PropertyToText(panel, bevel), "");
    const int32_t before = panel.BevelOuter();
    TextToProperty(panel, bevel, "bvLowered");
    EXPECT_EQ(panel.BevelOuter(), before);
}

TEST(PersistentForm, PersistedNamesAreTheFiveListedIgnoringCase) {
    sim::SimSystem sys;
    SimProgram p(sys);
    EXPECT_EQ(p.f().PropNames(),
              (std::vector<std::string>{"Checked", "FileName", "InitialDir", "Position", "Text"}));
    // The whole name has to match: "Tex" and "Texts" fail around "Text", while "TEXT" and
    // "filename" pass in another case.
    const struct {
        const char* cls;
        const char* prop;
        bool persisted;
    } cases[] = {
        {"TEdit", "Text", true},        {"TEdit", "TEXT", true},      {"TOpenDialog", "filename", true},
        {"TScrollBar", "Position", true}, {"TPanel", "Caption", false}, {"TEdit", "Tex", false},
        {"TEdit", "Texts", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(p.f().IsPersistentProperty(c.cls, c.prop), c.persisted) << c.cls << "." << c.prop;
}

// A folder and a saver named in any script: the settings are saved beside the program and
// read back, the typed path is opened as typed, and a number edit still takes digits only.
TEST(PersistentForm, NamesInAnyScriptRoundTrip) {
    const std::string dir = "C:\\\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0 \xE6\x96\x87\xE4\xBB\xB6 \xF0\x9F\x98\x80";
    const std::string saver = dir + "\\\xCE\xB1\xCF\x83\xCF\x84\xCE\xAD\xCF\x81\xCE\xB9 \xE2\x98\x85.scr";
    sim::SimSystem sys;
    {
        // The settings file is looked for in the folder of this path, which is how the non-ASCII
        // folder name enters the test.
        SimProgram p(sys, dir + "\\Kestrune.exe");
        p.ChooseMenu("Prefs");
        auto* edit = dynamic_cast<sim::SimEdit*>(p.f().Edit1->EditPeer());
        ASSERT_NE(edit, nullptr);
        edit->PlaceCaret(0);
        // Selects the design's path so that the typing replaces it instead of adding to it. The
        // end is a length in bytes, as size() counts them.
        edit->SetSel(0, int(edit->Text().size()));
        edit->Type(saver);
        EXPECT_EQ(p.f().Edit1->Text(), saver);
        auto* minutes = dynamic_cast<sim::SimEdit*>(p.f().IdleMouseMinutes->EditPeer());
        // Behind the design's "0", which is why the accepted digit gives "05".
        minutes->PlaceCaret(1);
        // The literal is split because a hexadecimal escape takes every hex digit that follows:
        // joined, the 5 would become part of \xA3.
        minutes->Type("\xE6\x96\x87\xD9\xA3" "5");  // a CJK letter, an Arabic-Indic three, 5
        EXPECT_EQ(p.f().IdleMouseMinutes->Text(), "05");
        p.End();
    }
    std::optional<std::string> ini = sys.files.Get(dir + "\\Kestrune.ini");
    ASSERT_TRUE(ini);
    EXPECT_NE(ini->find("Edit1.Text=" + saver + "\r\n"), std::string::npos);
    // These three bytes are the UTF-8 byte order mark, which the file must not start with.
    EXPECT_NE(ini->substr(0, 3), "\xEF\xBB\xBF");

    SimProgram q(sys, dir + "\\Kestrune.exe");
    EXPECT_EQ(q.f().Edit1->Text(), saver);
    // Activates at once, without waiting for the idle time, and so opens the saver path that was
    // just restored.
    EXPECT_TRUE(sys.PressHotKey({}, plat::key::F(4)));
    q.proc->ProcessMessages();
    ASSERT_EQ(sys.shellOpens.size(), 1u);
    EXPECT_EQ(sys.shellOpens[0].file, saver);
}
