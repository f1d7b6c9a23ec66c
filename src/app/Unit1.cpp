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

KES_CLASS_INFO(TForm1, TPersistentForm) {}

TForm1::TForm1(TComponent* owner) : TPersistentForm(owner) {
    TFORM1_FIELDS(KES_PUBLISHED_FIELD)
    TFORM1_HANDLERS(KES_PUBLISHED_HANDLER)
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
        app->ShowMessage(title, "You can only have one instance of [" + UpperCase(title) +
                                     "] running at one time.");
        app->Terminate();
    }
    InstanceMutex->Release();

    app->OnMessage = [this](plat::Message& m, bool& handled) { AppMessage(m, handled); };
    // Where a desktop has no notification area, these two are still offered: the way to the
    // settings and the way out.
    Prefs1->SetEssential(true);
    Quit1->SetEssential(true);
    Lockon1->SetChecked(false);
    if (CheckBox3->Checked()) fisHotKey2->SetKey(TextToShortCut("Shift+Del"));
    SampleMouse();
    State.MouseLast = State.MouseNow;
    State.SaverPath = Sys().DefaultSaverPath();
    if (!Sys().IsSaverPath(Edit1->Text())) Edit1->SetText(State.SaverPath);
}

void TForm1::SampleMouse() {
    // Two readings, X from the first and Y from the second, as the program always took them: a
    // move between the two gives a point of neither, which the idle watch rightly takes as a move.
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
    Sys().InjectKey(State.KeepAwakeKey, plat::KeyAction::Press);
    Sys().InjectKey(State.KeepAwakeKey, plat::KeyAction::Release);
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
    Sys().ShellOpen(Handle(), "open", Edit1->Text());
}

void TForm1::ActivateSaver() {
    EnterStandby();
    if (CheckBox1->Checked()) StartWakeWatch();
    StartScreenSaver();
}

void TForm1::LeaveLockOut() {
    SetTrayIcon(Image3);
    Lockon1->SetChecked(false);
    State.StandbyActive = 0;
}

void TForm1::RxTrayIcon1Click(TObject*, TMouseButton, TShiftState, int, int) {
    if (Lockon1->Checked()) {
        LeaveLockOut();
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
        LeaveLockOut();
        return;
    }
    Lockon1->SetChecked(true);
    Standby1->SetChecked(false);
    Timer1->SetInterval(uint32_t(State.IdleTickInterval));
    SetTrayIcon(Image7);
}

void TForm1::Timer2Timer(TObject*) {
    if (State.PowerAlarmArmed) {
        Sys().PlaySound("Alarm.wav", plat::SoundMode::Async);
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
    SetFormStyle(TFormStyle::fsStayOnTop);
    Panel22->SetFocus();
    CenterMouse(SpeedButton55, 14, 0);
}

void TForm1::CenterMouse(TControl* control, int32_t dx, int32_t dy) {
    plat::Point p = control->ClientOrigin();
    p.x += control->ClientWidth() / 2 + control->ScaleValue(dx);  // offsets are the design's
    p.y += control->ClientHeight() / 2 + control->ScaleValue(dy);
    Sys().SetCursorPos(p);
}

void TForm1::SpeedButton55Click(TObject*) { Hide(); }

void TForm1::SpeedButton1Click(TObject*) { Edit1->SetText(Sys().SaverPresets()[0]); }

void TForm1::SpeedButton2Click(TObject*) { Edit1->SetText(Sys().SaverPresets()[1]); }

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
    // With WinLoop off the receiver holds key 0, which the keep-awake press of key 0 (the
    // key until the window is first opened) sets off: that must not switch windows.
    if (!WinLoop1->Checked()) return;
    Sys().InjectKey(plat::key::kAlt, plat::KeyAction::Press);
    Sys().InjectKey(plat::key::kTab, plat::KeyAction::Press);
    Sys().InjectKey(plat::key::kTab, plat::KeyAction::Release);
    Sys().InjectKey(plat::key::kAlt, plat::KeyAction::Release);
}

void TForm1::SetWinLoop(bool on) {
    fisHotKey2->SetKey(on ? TextToShortCut("Shift+Del") : 0);
    WinLoop1->SetChecked(on);
}

void TForm1::CheckBox3Click(TObject*) { SetWinLoop(CheckBox3->Checked()); }

// The check box's own click follows and sets the same once more, which changes nothing.
void TForm1::WinLoop1Click(TObject*) {
    const bool on = !WinLoop1->Checked();
    SetWinLoop(on);
    CheckBox3->SetChecked(on);
}

// ---- power ----

void TForm1::DisarmPowerAlarm() {
    Timer2->SetInterval(0);
    State.PowerAlarmArmed = false;
}

void TForm1::PowerMonitor1Click(TObject*) {
    if (!PowerMonitor1->Checked()) {
        PowerMonitor1->SetChecked(true);
        CheckBox4->SetChecked(true);
    } else {
        PowerMonitor1->SetChecked(false);
        CheckBox4->SetChecked(false);
        DisarmPowerAlarm();
    }
}

void TForm1::CheckBox4Click(TObject*) {
    if (CheckBox4->Checked()) {
        PowerMonitor1->SetChecked(true);
    } else {
        PowerMonitor1->SetChecked(false);
        DisarmPowerAlarm();
    }
}

void TForm1::AppMessage(plat::Message& msg, bool&) {
    if (msg.kind != plat::MessageKind::PowerChange) return;
    std::optional<uint8_t> line = Sys().ACLineStatus();
    if (!line) return;
    if (*line == 0) {
        if (!PowerMonitor1->Checked()) return;
        State.PowerAlarmArmed = true;
        // A delay past what 32-bit milliseconds hold gets the longest interval, not a wrapped short one.
        const uint64_t ms = uint64_t(uint32_t(PwrFailDelay1->Value())) * 1000u;
        Timer2->SetInterval(uint32_t(std::min<uint64_t>(ms, UINT32_MAX)));
    } else if (*line == 1) {
        DisarmPowerAlarm();
    }
}

void RegisterUnit1Classes() {
    RegisterComponentClass<TfisHotKey>();
    RegisterEditClasses();
}

}  // namespace kes::app
