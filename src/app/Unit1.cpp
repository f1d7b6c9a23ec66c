// Unit1.cpp - the preferences window's handlers: start-up, idle watch, modes, hotkeys, power.
#include "app/Unit1.h"

#include <algorithm>

#include "controls/fisHotKey.h"
#include "controls/umEdit.h"
#include "resources/Designs.h"
#include "toolkit/Designer.h"
#include "toolkit/Forms.h"
#include "toolkit/ShortCut.h"
#include "toolkit/SysUtils.h"

namespace kes::app {

const TClassInfo& TForm1::StaticClassInfo() {
    static const TClassInfo info{"TForm1", &TPersistentForm::StaticClassInfo(), {}};
    return info;
}

TForm1::TForm1(TComponent* owner) : TPersistentForm(owner) {
    PublishField("CheckBox1", &CheckBox1);
    PublishField("CheckBox2", &CheckBox2);
    PublishField("CheckBox3", &CheckBox3);
    PublishField("ComboBox1", &ComboBox1);
    PublishField("ComboBox2", &ComboBox2);
    PublishField("Edit1", &Edit1);
    PublishField("fisHotKey1", &fisHotKey1);
    PublishField("fisHotKey2", &fisHotKey2);
    PublishField("IdleMouseMinutes", &IdleMouseMinutes);
    PublishField("Image3", &Image3);
    PublishField("Image4", &Image4);
    PublishField("Image5", &Image5);
    PublishField("Image7", &Image7);
    PublishField("Label1", &Label1);
    PublishField("Label2", &Label2);
    PublishField("Label3", &Label3);
    PublishField("Label4", &Label4);
    PublishField("Lockon1", &Lockon1);
    PublishField("Panel1", &Panel1);
    PublishField("Panel2", &Panel2);
    PublishField("Panel22", &Panel22);
    PublishField("Panel23", &Panel23);
    PublishField("Panel3", &Panel3);
    PublishField("Panel4", &Panel4);
    PublishField("Panel5", &Panel5);
    PublishField("Panel7", &Panel7);
    PublishField("PopupMenu1", &PopupMenu1);
    PublishField("PowerMonitor1", &PowerMonitor1);
    PublishField("Prefs1", &Prefs1);
    PublishField("PwrFailDelay1", &PwrFailDelay1);
    PublishField("Quit1", &Quit1);
    PublishField("RxTrayIcon1", &RxTrayIcon1);
    PublishField("SpeedButton1", &SpeedButton1);
    PublishField("SpeedButton2", &SpeedButton2);
    PublishField("SpeedButton55", &SpeedButton55);
    PublishField("Standby1", &Standby1);
    PublishField("Timer1", &Timer1);
    PublishField("Timer2", &Timer2);
    PublishField("UseTransparency1", &UseTransparency1);
    PublishField("WinLoop1", &WinLoop1);
    PublishField("CheckBox4", &CheckBox4);

    auto notify = [this](const char* name, void (TForm1::*m)(TObject*)) {
        PublishMethod({name, [this, m](TObject* s) { (this->*m)(s); }, {}, {}});
    };
    notify("CheckBox3Click", &TForm1::CheckBox3Click);
    notify("ComboBox1Change", &TForm1::ComboBox1Change);
    notify("ComboBox2Change", &TForm1::ComboBox2Change);
    notify("fisHotKey1HotKey", &TForm1::fisHotKey1HotKey);
    notify("fisHotKey2HotKey", &TForm1::fisHotKey2HotKey);
    notify("FormActivate", &TForm1::FormActivate);
    notify("FormCreate", &TForm1::FormCreate);
    notify("Lockon1Click", &TForm1::Lockon1Click);
    notify("PowerMonitor1Click", &TForm1::PowerMonitor1Click);
    notify("Prefs1Click", &TForm1::Prefs1Click);
    notify("Quit1Click", &TForm1::Quit1Click);
    PublishMethod({"RxTrayIcon1Click", {},
                   [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
                       RxTrayIcon1Click(s, b, sh, x, y);
                   },
                   {}});
    notify("SpeedButton1Click", &TForm1::SpeedButton1Click);
    notify("SpeedButton2Click", &TForm1::SpeedButton2Click);
    notify("SpeedButton55Click", &TForm1::SpeedButton55Click);
    notify("Standby1Click", &TForm1::Standby1Click);
    notify("Timer1Timer", &TForm1::Timer1Timer);
    notify("Timer2Timer", &TForm1::Timer2Timer);
    notify("UseTransparency1Click", &TForm1::UseTransparency1Click);
    notify("WinLoop1Click", &TForm1::WinLoop1Click);
    notify("CheckBox4Click", &TForm1::CheckBox4Click);
}

TForm1::~TForm1() = default;

std::string TForm1::DesignText() const { return std::string(res::Form1Design()); }

plat::Platform& TForm1::Sys() { return Application()->Platform(); }

void TForm1::SetTrayIcon(TImage* image) { RxTrayIcon1->SetIcon(image->Picture()); }

// ---- start-up ----

void TForm1::FormCreate(TObject*) {
    TApplication* app = Application();
    const std::string title = app->Title();
    InstanceMutex = Sys().CreateMutex(title);
    bool refused = InstanceMutex->AlreadyExisted() ||
                   InstanceMutex->Wait(100) == plat::WaitResult::Timeout || !InstanceMutex->Valid();
    if (refused) {
        Sys().ShowMessage(title, "You can only have one instance of [" + UpperCase(title) +
                                     "] running at one time.");
        app->Terminate();
    }
    InstanceMutex->Release();

    app->OnMessage = [this](plat::Message& m, bool& handled) { AppMessage(m, handled); };
    Lockon1->SetChecked(false);
    if (CheckBox3->Checked()) fisHotKey2->SetKey(TextToShortCut("Shift+Del"));
    SampleMouse();
    State.MouseLast = State.MouseNow;
    if (Edit1->Text().find(":\\") == std::string::npos) Edit1->SetText(State.SaverPath);
}

void TForm1::SampleMouse() {
    // Two readings, X from the first and Y from the second.
    State.MouseNow.x = Sys().GetCursorPos().x;
    State.MouseNow.y = Sys().GetCursorPos().y;
}

// ---- idle watch ----

void TForm1::Timer1Timer(TObject*) {
    SampleMouse();
    if (State.MouseNow.x != State.MouseLast.x || State.MouseNow.y != State.MouseLast.y ||
        Lockon1->Checked()) {
        State.MouseLast = State.MouseNow;
        State.IdleTicks = 1;
        PressKeepAwakeKey();
        return;
    }
    State.IdleTicks = int32_t(uint32_t(State.IdleTicks) + 1u);
    if (IdleMouseMinutes->Value() >= State.IdleTicks) {
        PressKeepAwakeKey();
        return;
    }
    ActivateSaver();
}

void TForm1::FormActivate(TObject*) { ReadKeepAwakeKey(); }

void TForm1::ComboBox2Change(TObject*) { ReadKeepAwakeKey(); }

void TForm1::ReadKeepAwakeKey() {
    int32_t value = StrToInt("$" + ComboBox2->Text());
    State.KeepAwakeKey = uint8_t(value & 0xFF);
}

void TForm1::PressKeepAwakeKey() {
    Sys().InjectKey(State.KeepAwakeKey, 0);
    Sys().InjectKey(State.KeepAwakeKey, plat::kKeyEventKeyUp);
}

// ---- modes ----

void TForm1::EnterStandby() {
    Standby1->SetChecked(true);
    SetTrayIcon(Image4);
    Timer1->SetInterval(0);
    State.StandbyActive = 1;
}

void TForm1::LeaveStandby() {
    Standby1->SetChecked(false);
    SetTrayIcon(Image3);
    Timer1->SetInterval(uint32_t(State.IdleTickInterval));
    State.StandbyActive = 0;
}

void TForm1::StartWakeWatch() {
    SampleMouse();
    State.MouseLast = State.MouseNow;
    Timer2->SetInterval(250);
}

void TForm1::StartScreenSaver() {
    if (UseTransparency1->Checked()) {
        if (ShowShade) ShowShade();
        return;
    }
    Sys().ShellOpen(Handle(), "open", Edit1->Text(), 1 /* show normal */);
}

void TForm1::ActivateSaver() {
    EnterStandby();
    if (CheckBox1->Checked()) StartWakeWatch();
    StartScreenSaver();
}

void TForm1::RxTrayIcon1Click(TObject*, TMouseButton, TShiftState, int, int) {
    if (Lockon1->Checked()) {
        SetTrayIcon(Image3);
        Lockon1->SetChecked(false);
        State.StandbyActive = 0;
        return;
    }
    if (State.StandbyActive == 0)
        EnterStandby();
    else
        LeaveStandby();
}

void TForm1::Standby1Click(TObject*) {
    if (Lockon1->Checked()) return;
    if (State.StandbyActive == 0)
        EnterStandby();
    else
        LeaveStandby();
}

void TForm1::Lockon1Click(TObject*) {
    if (Lockon1->Checked()) {
        SetTrayIcon(Image3);
        Lockon1->SetChecked(false);
        State.StandbyActive = 0;
        return;
    }
    Lockon1->SetChecked(true);
    Standby1->SetChecked(false);
    Timer1->SetInterval(uint32_t(State.IdleTickInterval));
    SetTrayIcon(Image7);
}

void TForm1::Timer2Timer(TObject*) {
    if (State.PowerAlarmArmed) {
        Sys().PlaySound("Alarm.wav", plat::kSoundAsync);
        return;
    }
    SampleMouse();
    if (State.MouseNow.x == State.MouseLast.x && State.MouseNow.y == State.MouseLast.y) return;
    LeaveStandby();
    Timer2->SetInterval(0);
}

// ---- tray menu ----

void TForm1::Quit1Click(TObject*) { Application()->ExitNow(); }

void TForm1::UseTransparency1Click(TObject*) {
    UseTransparency1->SetChecked(!UseTransparency1->Checked());
}

void TForm1::Prefs1Click(TObject*) {
    Show();
    Window().SetTopmost(true);
    Panel22->SetFocus();
    CenterMouse(SpeedButton55, 14, 0);
}

void TForm1::CenterMouse(TControl* control, int32_t dx, int32_t dy) {
    plat::Point p = control->ClientOrigin();
    p.x += control->ClientWidth() / 2 + dx;
    p.y += control->ClientHeight() / 2 + dy;
    Sys().SetCursorPos(p);
}

void TForm1::SpeedButton55Click(TObject*) { Hide(); }

void TForm1::SpeedButton1Click(TObject*) { Edit1->SetText("C:\\Windows\\System\\blank screen.scr"); }

void TForm1::SpeedButton2Click(TObject*) { Edit1->SetText("C:\\WINDOWS\\System32\\scrnsave.scr"); }

// ---- hotkeys ----

void TForm1::fisHotKey1HotKey(TObject*) {
    SetTrayIcon(Image4);
    Standby1->SetChecked(true);
    Lockon1->SetChecked(false);
    Timer1->SetInterval(0);
    State.StandbyActive = 1;
    if (CheckBox1->Checked()) StartWakeWatch();
    StartScreenSaver();
}

void TForm1::ComboBox1Change(TObject*) { fisHotKey1->SetKey(TextToShortCut(ComboBox1->Text())); }

void TForm1::fisHotKey2HotKey(TObject*) {
    Sys().InjectKey(VK_MENU, 0);
    Sys().InjectKey(VK_TAB, 0);
    Sys().InjectKey(VK_TAB, plat::kKeyEventKeyUp);
    Sys().InjectKey(VK_MENU, plat::kKeyEventKeyUp);
}

void TForm1::CheckBox3Click(TObject*) {
    if (CheckBox3->Checked()) {
        fisHotKey2->SetKey(TextToShortCut("Shift+Del"));
        WinLoop1->SetChecked(true);
    } else {
        fisHotKey2->SetKey(TextToShortCut(""));
        WinLoop1->SetChecked(false);
    }
}

void TForm1::WinLoop1Click(TObject*) {
    if (WinLoop1->Checked()) {
        fisHotKey2->SetKey(0);
        WinLoop1->SetChecked(false);
        CheckBox3->SetChecked(false);
    } else {
        WinLoop1->SetChecked(true);
        fisHotKey2->SetKey(TextToShortCut("Shift+Del"));
        CheckBox3->SetChecked(true);
    }
}

// ---- power ----

void TForm1::PowerMonitor1Click(TObject*) {
    if (!PowerMonitor1->Checked()) {
        PowerMonitor1->SetChecked(true);
        CheckBox4->SetChecked(true);
    } else {
        PowerMonitor1->SetChecked(false);
        CheckBox4->SetChecked(false);
        Timer2->SetInterval(0);
        State.PowerAlarmArmed = false;
    }
}

void TForm1::CheckBox4Click(TObject*) {
    if (CheckBox4->Checked()) {
        PowerMonitor1->SetChecked(true);
    } else {
        PowerMonitor1->SetChecked(false);
        Timer2->SetInterval(0);
        State.PowerAlarmArmed = false;
    }
}

void TForm1::AppMessage(plat::Message& msg, bool&) {
    if (msg.id != plat::msg::kPowerBroadcast) return;
    std::optional<uint8_t> line = Sys().ACLineStatus();
    if (!line) return;
    if (*line == 0) {
        if (!PowerMonitor1->Checked()) return;
        State.PowerAlarmArmed = true;
        // A delay past what 32-bit milliseconds hold gets the longest interval, not a wrapped short one.
        const uint64_t ms = uint64_t(uint32_t(PwrFailDelay1->Value())) * 1000u;
        Timer2->SetInterval(uint32_t(std::min<uint64_t>(ms, UINT32_MAX)));
    } else if (*line == 1) {
        State.PowerAlarmArmed = false;
        Timer2->SetInterval(0);
    }
}

void RegisterUnit1Classes() {
    RegisterComponentClass<TfisHotKey>();
    RegisterEditClasses();
}

}  // namespace kes::app
