// Unit1.h - the preferences window: tray icon and menu, idle watch, standby and lock-out,
// hotkey actions and the power-failure alarm, with the program-wide run-time record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "persist/PersistentForm.h"
#include "platform/platform.h"
#include "toolkit/ExtCtrls.h"
#include "toolkit/Menus.h"
#include "toolkit/StdCtrls.h"
#include "toolkit/TrayIcon.h"

namespace kes {
class TfisHotKey;
class TumNumberEdit;
}  // namespace kes

namespace kes::app {

// The program-wide run-time values.
struct RunState {
    plat::Point MouseNow{0, 0};
    plat::Point MouseLast{0, 0};
    std::string SaverPath = "C:\\WINDOWS\\System32\\scrnsave.scr";
    int32_t StandbyActive = 0;
    // Timer1 starts at the design's 59000 ms and is re-armed at this whenever idle watching
    // resumes; the program has always had the two, and both keep the tick under a minute.
    int32_t IdleTickInterval = 57000;
    bool PowerAlarmArmed = false;
    int32_t IdleTicks = 1;
    uint8_t KeepAwakeKey = 0;
};

// Published component fields, in declared order. What the designer's names stand for:
//   IdleMouseMinutes  still ticks before the saver        ComboBox2  keep-awake key (hex)
//   ComboBox1         activation hotkey (F1..F12)         Edit1      screen-saver entry
//   CheckBox1         leave standby on a mouse move       CheckBox2  start in standby
//   CheckBox3         WinLoop: Shift+Del sends Alt+Tab    CheckBox4  power-failure alarm on
//   PwrFailDelay1     alarm delay, seconds                fisHotKey1 activation, fisHotKey2 WinLoop
//   SpeedButton1, 2   the "98" and "XP" saver entries     SpeedButton55  Hide
//   Timer1            the idle tick                       Timer2     the wake watch and the alarm
//   Image3, 4, 7      tray pictures: normal, standby, lock-out (Image5 is never shown)
//   Lockon1           the tray menu's Lock out; the other menu items are named as they read
//   Panels            frames, separators and the path buttons' divider; Labels the captions
#define TFORM1_FIELDS(X)                                                                      \
    X(TCheckBox, CheckBox1) X(TCheckBox, CheckBox2) X(TCheckBox, CheckBox3)                   \
    X(TComboBox, ComboBox1) X(TComboBox, ComboBox2) X(TEdit, Edit1)                           \
    X(TfisHotKey, fisHotKey1) X(TfisHotKey, fisHotKey2) X(TumNumberEdit, IdleMouseMinutes)    \
    X(TImage, Image3) X(TImage, Image4) X(TImage, Image5) X(TImage, Image7)                   \
    X(TLabel, Label1) X(TLabel, Label2) X(TLabel, Label3) X(TLabel, Label4)                   \
    X(TMenuItem, Lockon1) X(TPanel, Panel1) X(TPanel, Panel2) X(TPanel, Panel22)              \
    X(TPanel, Panel23) X(TPanel, Panel3) X(TPanel, Panel4) X(TPanel, Panel5) X(TPanel, Panel7) \
    X(TPopupMenu, PopupMenu1) X(TMenuItem, PowerMonitor1) X(TMenuItem, Prefs1)                \
    X(TumNumberEdit, PwrFailDelay1) X(TMenuItem, Quit1) X(TRxTrayIcon, RxTrayIcon1)           \
    X(TSpeedButton, SpeedButton1) X(TSpeedButton, SpeedButton2) X(TSpeedButton, SpeedButton55) \
    X(TMenuItem, Standby1) X(TTimer, Timer1) X(TTimer, Timer2) X(TMenuItem, UseTransparency1) \
    X(TMenuItem, WinLoop1) X(TCheckBox, CheckBox4)

// Published event handlers, in declared order.
#define TFORM1_HANDLERS(X)                                                                    \
    X(Notify, CheckBox3Click) X(Notify, ComboBox1Change) X(Notify, ComboBox2Change)           \
    X(Notify, fisHotKey1HotKey) X(Notify, fisHotKey2HotKey) X(Notify, FormActivate)           \
    X(Notify, FormCreate) X(Notify, Lockon1Click) X(Notify, PowerMonitor1Click)               \
    X(Notify, Prefs1Click) X(Notify, Quit1Click) X(Mouse, RxTrayIcon1Click)                   \
    X(Notify, SpeedButton1Click) X(Notify, SpeedButton2Click) X(Notify, SpeedButton55Click)   \
    X(Notify, Standby1Click) X(Notify, Timer1Timer) X(Notify, Timer2Timer)                    \
    X(Notify, UseTransparency1Click) X(Notify, WinLoop1Click) X(Notify, CheckBox4Click)

class TForm1 : public TPersistentForm {
    KES_CLASS(TForm1)
public:
    explicit TForm1(TComponent* owner);
    ~TForm1() override;

    std::string DesignText() const override;

    RunState State;

    // The Shade window shown instead of a screen-saver file (set once it exists).
    std::function<void()> ShowShade;

    TFORM1_FIELDS(KES_FIELD_DECLARATION)

    // Published methods.
    void CenterMouse(TControl* control, int32_t dx, int32_t dy);
    TFORM1_HANDLERS(KES_HANDLER_DECLARATION)

    // The application's message hook: power broadcasts arm and disarm the alarm.
    void AppMessage(plat::Message& msg, bool& handled);

    bool QueryEndSession() override { return true; }

    // The single-instance mutex; held, never released early, until the process ends.
    std::unique_ptr<plat::MutexPeer> InstanceMutex;

private:
    // Steps shared by the handlers.
    void SampleMouse();
    void ReadKeepAwakeKey();
    void PressKeepAwakeKey();
    void EnterStandby();
    void LeaveStandby();
    void StartWakeWatch();
    void StartScreenSaver();
    void ActivateSaver();
    void LeaveLockOut();
    void DisarmPowerAlarm();
    void SetWinLoop(bool on);
    void SetTrayIcon(TImage* image);
    plat::Platform& Sys();
};

void RegisterUnit1Classes();

}  // namespace kes::app
