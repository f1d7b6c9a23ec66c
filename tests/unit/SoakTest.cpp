// SoakTest.cpp - seeded random walks over a simulated day and more of user and system actions,
// checking the program's invariants after every step. A failure prints its seed and the shortest
// action list found that still fails. KES_SOAK_SEEDS=N runs N walks; KES_SOAK_SEED=S replays one.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SimProgram.h"
#include "persist/PersistentForm.h"
#include "toolkit/IniFile.h"

using namespace kes;
using namespace kes::test;

namespace {

enum class Act {
    MoveMouse, Wait, WaitLong, HotKey, ShiftDel, TrayLeft, Menu, CheckBox, HotKeyText, KeyText,
    TypeMinutes, TypeDelay, PastePath, PresetPath, ShowPrefs, HidePrefs, Scroll, Radio, ShadeClick,
    PowerOff, PowerOn, EndSession,
};

struct Action {
    Action(Act a, int64_t value = 0, std::string t = {}) : act(a), n(value), text(std::move(t)) {}
    Act act;
    int64_t n;  // a point, a duration, an index or a value, by act
    std::string text;
};

// The tray menu's items; "" opens the menu and picks nothing.
const char* const kMenu[] = {"Quit", "Prefs", "WinLoop", "Power monitor", "Transparency", "Lock out", "Standby", ""};
const char* const kHotKeyTexts[] = {"F4", "F6", "Ctrl+F4", "Shift+F12", "", "nonsense", "Alt+"};
const char* const kKeyTexts[] = {"5F", "88", "F", "7E", "", "zz", "FFFF"};
const char* const kPaths[] = {"C:\\savers\\mine.scr", "  D:\\with blanks.scr  ", "\"C:\\quoted.scr\"", "no drive",
                              "", "C:\\a\r\n[TransForm1]\r\nScrollBar1.Position=70"};

std::string Describe(const Action& a) {
    static const char* const names[] = {
        "MoveMouse", "Wait", "WaitLong", "HotKey", "ShiftDel", "TrayLeft", "Menu", "CheckBox", "HotKeyText", "KeyText",
        "TypeMinutes", "TypeDelay", "PastePath", "PresetPath", "ShowPrefs", "HidePrefs", "Scroll", "Radio",
        "ShadeClick", "PowerOff", "PowerOn", "EndSession"};
    std::string s = names[int(a.act)];
    if (a.act == Act::Menu) return s + " \"" + kMenu[a.n] + "\"";
    if (a.act == Act::CheckBox) return s + " " + std::to_string(a.n + 1);
    if (!a.text.empty()) {
        std::string t;
        for (char c : a.text) t += (c == '\r') ? "\\r" : (c == '\n') ? "\\n" : std::string(1, c);
        return s + " \"" + t + "\"";
    }
    return s + " " + std::to_string(a.n);
}

// A small, fully specified generator: the same seed gives the same walk everywhere.
struct Rng {
    uint64_t s;
    uint64_t Next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    int64_t Below(int64_t n) { return int64_t(Next() % uint64_t(n)); }
};

// A walk long enough to cover a simulated day and a bit, weighted toward what a day is made of.
std::vector<Action> MakeWalk(uint64_t seed) {
    Rng r{seed * 2654435761u + 0x9E3779B97F4A7C15ull};
    std::vector<Action> walk;
    int64_t simulated = 0;
    while (simulated < 26LL * 3600 * 1000) {
        Action a{Act::Wait};
        int64_t pick = r.Below(100);
        if (pick < 20) {
            a = {Act::MoveMouse, r.Below(1024) * 1000 + r.Below(768)};
        } else if (pick < 45) {
            a = {Act::Wait, 1000 + r.Below(120000)};
            simulated += a.n;
        } else if (pick < 55) {
            a = {Act::WaitLong, 60000 * (1 + r.Below(90))};
            simulated += a.n;
        } else if (pick < 60) {
            a = {Act::HotKey, r.Below(3)};
        } else if (pick < 62) {
            a = {Act::ShiftDel};
        } else if (pick < 67) {
            a = {Act::TrayLeft};
        } else if (pick < 75) {
            a = {Act::Menu, 1 + r.Below(7)};  // Quit is rarer, below
        } else if (pick < 79) {
            a = {Act::CheckBox, r.Below(4)};
        } else if (pick < 80) {
            a = {Act::HotKeyText, 0, kHotKeyTexts[r.Below(7)]};
        } else if (pick < 81) {
            a = {Act::KeyText, 0, kKeyTexts[r.Below(7)]};
        } else if (pick < 83) {
            a = {Act::TypeMinutes, 0, std::to_string(r.Below(12))};
        } else if (pick < 84) {
            a = {Act::TypeDelay, 0, std::to_string(r.Below(300))};
        } else if (pick < 85) {
            a = {Act::PastePath, 0, kPaths[r.Below(6)]};
        } else if (pick < 86) {
            a = {Act::PresetPath, r.Below(2)};
        } else if (pick < 87) {
            a = {r.Below(2) ? Act::ShowPrefs : Act::HidePrefs};
        } else if (pick < 89) {
            a = {Act::Scroll, r.Below(80)};
        } else if (pick < 90) {
            a = {Act::Radio, r.Below(4)};
        } else if (pick < 92) {
            a = {Act::ShadeClick};
        } else if (pick < 95) {
            a = {r.Below(2) ? Act::PowerOff : Act::PowerOn};
        } else if (pick < 97) {
            a = {Act::EndSession};
        } else if (pick < 98) {
            a = {Act::Menu, 0};
        }
        walk.push_back(a);
    }
    return walk;
}

// The persisted values of both windows, by "Section/Key", as the next save would write them.
std::map<std::string, std::string> Settings(SimProgram& p) {
    std::map<std::string, std::string> out;
    for (TPersistentForm* form : std::initializer_list<TPersistentForm*>{&p.f(), &p.shade()}) {
        const std::string s = form->Name() + "/";
        out[s + "Top"] = std::to_string(form->Top());
        out[s + "Left"] = std::to_string(form->Left());
        out[s + "Width"] = std::to_string(form->Width());
        out[s + "Height"] = std::to_string(form->Height());
        for (int i = 0; i < form->ComponentCount(); ++i) {
            TComponent* c = form->Components(i);
            for (const TPropInfo* prop : GetPropList(*c))
                if (form->IsPersistentProperty(c->ClassName(), prop->name))
                    out[s + c->Name() + "." + prop->name] = PropertyToText(*c, *prop);
        }
    }
    return out;
}

class Walker {
public:
    // Runs the actions from a fresh system; "" when every invariant held after every step.
    std::string Run(const std::vector<Action>& walk) {
        Start();
        for (size_t i = 0; i < walk.size(); ++i) {
            Do(walk[i]);
            if (fault_.empty()) Check();
            if (!fault_.empty()) return "step " + std::to_string(i + 1) + " (" + Describe(walk[i]) + "): " + fault_;
        }
        return "";
    }

private:
    void Fail(const std::string& what) {
        if (fault_.empty()) fault_ = what;
    }

    void Start() {
        p_ = std::make_unique<SimProgram>(sys_);
        replacesAtStart_ = sys_.files.ReplaceCount();
        resumed_ = false;
        // Each watching tick presses the keep-awake key once (down, up) unless it starts the saver.
        TTimer& timer = *p_->f().Timer1;
        TNotifyEvent inner = timer.OnTimer;
        timer.OnTimer = [this, inner](TObject* sender) {
            const size_t before = sys_.keys.size();
            inner(sender);
            app::TForm1& f = p_->f();
            std::vector<sim::KeyEvent> pressed(sys_.keys.begin() + std::ptrdiff_t(before), sys_.keys.end());
            const bool activated = f.State.StandbyActive == 1 && f.Timer1->Interval() == 0;
            const uint8_t vk = f.State.KeepAwakeKey;
            const int pid = p_->proc->Pid();
            const std::vector<sim::KeyEvent> once = {{pid, vk, plat::KeyAction::Press}, {pid, vk, plat::KeyAction::Release}};
            if (activated ? !pressed.empty() : pressed != once)
                Fail("a watching tick injected " + std::to_string(pressed.size()) + " key events" +
                     (activated ? " while starting the saver" : ", not one press of the keep-awake key"));
        };
    }

    // The session ends (or Quit): the settings go out, the next start must bring every one back.
    void Restart(bool quit) {
        std::map<std::string, std::string> before = Settings(*p_);
        if (quit)
            p_->ChooseMenu("Quit");
        else
            p_->proc->EndSession();
        if (!p_->proc->Exited()) return Fail("the program did not end");
        if (sys_.files.ReplaceCount() != replacesAtStart_ + 1 && sys_.files.ReplaceCount() != replacesAtStart_)
            return Fail("the exit wrote the settings file more than once");
        const std::string file = sys_.files.Get(kIni).value_or("");
        p_.reset();
        Start();
        IniDocument saved(file);
        std::map<std::string, std::string> after = Settings(*p_);
        for (const auto& [key, was] : before) {
            const std::string section = key.substr(0, key.find('/')), name = key.substr(key.find('/') + 1);
            std::string expected = was;
            if (name == "Lockon1.Checked") {
                expected = "FALSE";  // cleared at every start
            } else if (name == "Top" || name == "Left" || name == "Width" || name == "Height") {
                if (was == "0") continue;  // a 0 keeps the design's bound
            } else if (was.empty()) {
                // Not written: the file's earlier value comes back, or the design's.
                std::optional<std::string> old = saved.Value(section, name);
                if (!old) continue;
                expected = *old;
            }
            if (name == "Edit1.Text") {
                // A line break cannot be stored in an entry; the value ends there.
                expected = expected.substr(0, expected.find_first_of("\r\n"));
                if (expected.find(":\\") == std::string::npos) expected = p_->state().SaverPath;
            }
            if (after[key] != expected)
                return Fail(key + " was \"" + was + "\" at the end, \"" + after[key] + "\" after the restart");
        }
    }

    // The user works in a window that is on the screen: the preferences window is opened first,
    // the Shade window's controls are there only while it shows.
    bool PrefsShown() { return dynamic_cast<sim::SimWindow&>(p_->f().Window()).Visible(); }
    bool ShadeShown() { return dynamic_cast<sim::SimWindow&>(p_->shade().Window()).Visible(); }

    void Do(const Action& a) {
        app::TForm1& f = p_->f();
        const bool inPrefs = a.act == Act::CheckBox || a.act == Act::HotKeyText || a.act == Act::KeyText ||
                             a.act == Act::TypeMinutes || a.act == Act::TypeDelay || a.act == Act::PastePath ||
                             a.act == Act::PresetPath || a.act == Act::HidePrefs;
        if (inPrefs && !PrefsShown()) p_->ChooseMenu("Prefs");
        const bool inShade = a.act == Act::Scroll || a.act == Act::Radio || a.act == Act::ShadeClick;
        if (inShade && !ShadeShown()) return;
        switch (a.act) {
            case Act::MoveMouse: sys_.MoveCursor({int32_t(a.n / 1000), int32_t(a.n % 1000)}); break;
            case Act::Wait:
            case Act::WaitLong: sys_.Advance(a.n); break;
            case Act::HotKey: {
                const std::pair<plat::Modifiers, uint8_t> keys[] = {
                    {plat::Modifiers::None, plat::key::F(4)}, {plat::Modifiers::None, plat::key::F(6)}, {plat::Modifiers::Ctrl, plat::key::F(4)}};
                sys_.PressHotKey(keys[a.n].first, keys[a.n].second);
                break;
            }
            case Act::ShiftDel: {
                // Alt+Tab while WinLoop is on, nothing otherwise.
                const size_t before = sys_.keys.size();
                const bool on = f.WinLoop1->Checked();
                sys_.PressHotKey(kShift, plat::key::kDelete);
                if (sys_.keys.size() - before != (on ? 4u : 0u))
                    return Fail("Shift+Del injected " + std::to_string(sys_.keys.size() - before) + " key events with WinLoop " +
                                (on ? "on" : "off"));
                break;
            }
            case Act::TrayLeft: p_->proc->ClickTray(); break;
            case Act::Menu:
                if (a.n == 0) return Restart(true);
                p_->ChooseMenu(kMenu[a.n]);
                break;
            case Act::CheckBox: ControlOfKind(plat::ControlKind::CheckBox, int(a.n)).Click(); break;
            case Act::HotKeyText: ComboBox(11).TypeText(a.text); break;
            case Act::KeyText: ComboBox(-11).TypeText(a.text); break;
            case Act::TypeMinutes: TypeInto(*f.IdleMouseMinutes, a.text); break;
            case Act::TypeDelay: TypeInto(*f.PwrFailDelay1, a.text); break;
            case Act::PastePath: {
                auto* edit = dynamic_cast<sim::SimEdit*>(f.Edit1->EditPeer());
                edit->SetSel(0, int(edit->Text().size()));
                edit->Paste(a.text);
                break;
            }
            case Act::PresetPath: Control(a.n ? "XP" : "98").Click(); break;
            case Act::ShowPrefs: p_->ChooseMenu("Prefs"); break;
            case Act::HidePrefs: Control("Hide").Click(); break;
            case Act::Scroll: ControlOfKind(plat::ControlKind::ScrollBar, 0).Scroll(int(a.n)); break;
            case Act::Radio: ControlOfKind(plat::ControlKind::RadioButton, int(a.n)).Click(); break;
            case Act::ShadeClick: dynamic_cast<sim::SimWindow&>(p_->shade().Window()).MouseUp(0, {5, 5}); break;
            case Act::PowerOff:
            case Act::PowerOn:
                sys_.acLine = a.act == Act::PowerOn ? 1 : 0;
                p_->proc->PostPowerBroadcast();
                break;
            case Act::EndSession: return Restart(false);
        }
        p_->proc->ProcessMessages();
    }

    void Check() {
        app::TForm1& f = p_->f();
        const app::RunState& s = f.State;
        const bool lock = f.Lockon1->Checked();
        if (p_->proc->Exited() || p_->Terminated()) return Fail("the program ended by itself");
        if (p_->proc->TrayIconCount() != 1) return Fail("not exactly one tray icon");

        // The picture shows the mode: standby while in standby, lock-out or (after the wake watch
        // ended a standby under lock-out) normal while locked out, normal while watching.
        const plat::Picture& tray = p_->Tray();
        if (!lock && s.StandbyActive == 1 && !(tray == res::StandbyIcon())) return Fail("standby without its picture");
        if (!lock && s.StandbyActive == 0 && !(tray == res::NormalIcon())) return Fail("watching without its picture");
        if (lock && !(tray == res::LockIcon()) && !(tray == res::NormalIcon() && s.StandbyActive == 0))
            return Fail("lock-out without its picture");

        // The tray menu's options and the preferences window's check boxes say the same.
        if (f.WinLoop1->Checked() != f.CheckBox3->Checked()) return Fail("WinLoop and its check box differ");
        if (f.PowerMonitor1->Checked() != f.CheckBox4->Checked()) return Fail("Power monitor and its check box differ");
        if (sys_.HotKeyRegistered(kShift, plat::key::kDelete) != f.WinLoop1->Checked())
            return Fail("Shift+Del is registered exactly while WinLoop is on, and here it is not");

        // The timers follow the mode table.
        const uint32_t t1 = f.Timer1->Interval(), t2 = f.Timer2->Interval();
        if (!lock && s.StandbyActive == 1) {
            if (t1 != 0) return Fail("Timer1 runs in standby (" + std::to_string(t1) + " ms)");
        } else if (t1 != 57000 && !(t1 == 59000 && !resumed_)) {
            return Fail("Timer1 at " + std::to_string(t1) + " ms while watching or locked out");
        }
        resumed_ = resumed_ || t1 == 57000;
        if (!s.PowerAlarmArmed && t2 != 0 && t2 != 250)
            return Fail("Timer2 at " + std::to_string(t2) + " ms with no alarm armed");
        if (s.PowerAlarmArmed && !f.PowerMonitor1->Checked()) return Fail("the alarm is armed with the monitor off");

        // The settings file is written only on the way out.
        if (sys_.files.ReplaceCount() != replacesAtStart_) return Fail("the settings file was written while running");
    }

    sim::SimControl& Control(const std::string& text) {
        sim::SimControl* c = p_->proc->ControlByText(text);
        if (!c) throw std::runtime_error("no control \"" + text + "\"");
        return *c;
    }
    sim::SimControl& ControlOfKind(plat::ControlKind kind, int index) {
        for (sim::SimControl* c : p_->proc->Controls())
            if (c->state().kind == kind && index-- == 0) return *c;
        throw std::runtime_error("missing control");
    }
    // The activation key's box offers 11 keys; the keep-awake key's box the others (items < 0: not 11).
    sim::SimControl& ComboBox(int items) {
        for (sim::SimControl* c : p_->proc->Controls())
            if (c->state().kind == plat::ControlKind::ComboBox &&
                (items > 0 ? c->state().items.size() == size_t(items) : c->state().items.size() != size_t(-items)))
                return *c;
        throw std::runtime_error("missing combo box");
    }
    void TypeInto(TEdit& control, const std::string& text) {
        auto* edit = dynamic_cast<sim::SimEdit*>(control.EditPeer());
        edit->SetSel(0, int(edit->Text().size()));
        edit->Type(text.empty() ? std::string(1, char(8)) : text);
    }

    sim::SimSystem sys_;
    std::unique_ptr<SimProgram> p_;
    int replacesAtStart_ = 0;
    bool resumed_ = false;
    std::string fault_;
};

std::string RunWalk(const std::vector<Action>& walk) {
    try {
        return Walker().Run(walk);
    } catch (const std::exception& e) {
        return std::string("the walk itself failed: ") + e.what();
    }
}

// Removes ever smaller runs of actions while the walk still fails, until no single action can go.
std::vector<Action> Shrink(std::vector<Action> walk) {
    for (size_t chunk = walk.size() / 2; chunk >= 1; chunk /= 2) {
        for (size_t at = 0; at + chunk <= walk.size();) {
            std::vector<Action> shorter(walk.begin(), walk.begin() + std::ptrdiff_t(at));
            shorter.insert(shorter.end(), walk.begin() + std::ptrdiff_t(at + chunk), walk.end());
            if (!RunWalk(shorter).empty())
                walk = std::move(shorter);
            else
                at += chunk;
        }
        if (chunk == 1) break;
    }
    return walk;
}

std::string Report(uint64_t seed, const std::vector<Action>& walk) {
    const std::vector<Action> shortest = Shrink(walk);
    std::string out = "seed " + std::to_string(seed) + " (KES_SOAK_SEED=" + std::to_string(seed) +
                      " replays it) fails: " + RunWalk(walk) + "\nshortest walk that fails (" +
                      std::to_string(shortest.size()) + " of " + std::to_string(walk.size()) +
                      " actions): " + RunWalk(shortest) + "\n";
    for (const Action& a : shortest) out += "  " + Describe(a) + "\n";
    return out;
}

TEST(Soak, SeededDaysOfUseKeepEveryInvariant) {
    std::vector<uint64_t> seeds;
    if (const char* one = std::getenv("KES_SOAK_SEED")) {
        seeds.push_back(std::strtoull(one, nullptr, 10));
    } else {
        const char* n = std::getenv("KES_SOAK_SEEDS");
        for (uint64_t s = 1; s <= (n ? std::strtoull(n, nullptr, 10) : 3); ++s) seeds.push_back(s);
    }
    for (uint64_t seed : seeds) {
        const std::vector<Action> walk = MakeWalk(seed);
        if (!RunWalk(walk).empty()) ADD_FAILURE() << Report(seed, walk);
    }
}

}  // namespace
