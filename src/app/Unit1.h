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

// Virtual keys the program injects.
constexpr uint8_t VK_TAB = 9;
constexpr uint8_t VK_MENU = 18;

// The program-wide run-time values.
struct RunState {
    plat::Point MouseNow{0, 0};
    plat::Point MouseLast{0, 0};
    std::string SaverPath = "C:\\WINDOWS\\System32\\scrnsave.scr";
    int32_t StandbyActive = 0;
    int32_t IdleTickInterval = 57000;
    bool PowerAlarmArmed = false;
    int32_t IdleTicks = 1;
    uint8_t KeepAwakeKey = 0;
};

class TForm1 : public TPersistentForm {
    KES_CLASS(TForm1)
public:
    explicit TForm1(TComponent* owner);
    ~TForm1() override;

    std::string DesignText() const override;

    RunState State;

    // The Shade window shown instead of a screen-saver file (set once it exists).
    std::function<void()> ShowShade;

    // Components, in declared order.
    TCheckBox* CheckBox1 = nullptr;
    TCheckBox* CheckBox2 = nullptr;
    TCheckBox* CheckBox3 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TComboBox* ComboBox2 = nullptr;
    TEdit* Edit1 = nullptr;
    TfisHotKey* fisHotKey1 = nullptr;
    TfisHotKey* fisHotKey2 = nullptr;
    TumNumberEdit* IdleMouseMinutes = nullptr;
    TImage* Image3 = nullptr;
    TImage* Image4 = nullptr;
    TImage* Image5 = nullptr;
    TImage* Image7 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TMenuItem* Lockon1 = nullptr;
    TPanel* Panel1 = nullptr;
    TPanel* Panel2 = nullptr;
    TPanel* Panel22 = nullptr;
    TPanel* Panel23 = nullptr;
    TPanel* Panel3 = nullptr;
    TPanel* Panel4 = nullptr;
    TPanel* Panel5 = nullptr;
    TPanel* Panel7 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* PowerMonitor1 = nullptr;
    TMenuItem* Prefs1 = nullptr;
    TumNumberEdit* PwrFailDelay1 = nullptr;
    TMenuItem* Quit1 = nullptr;
    TRxTrayIcon* RxTrayIcon1 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TSpeedButton* SpeedButton2 = nullptr;
    TSpeedButton* SpeedButton55 = nullptr;
    TMenuItem* Standby1 = nullptr;
    TTimer* Timer1 = nullptr;
    TTimer* Timer2 = nullptr;
    TMenuItem* UseTransparency1 = nullptr;
    TMenuItem* WinLoop1 = nullptr;
    TCheckBox* CheckBox4 = nullptr;

    // Published methods.
    void CenterMouse(TControl* control, int32_t dx, int32_t dy);
    void CheckBox3Click(TObject* sender);
    void ComboBox1Change(TObject* sender);
    void ComboBox2Change(TObject* sender);
    void fisHotKey1HotKey(TObject* sender);
    void fisHotKey2HotKey(TObject* sender);
    void FormActivate(TObject* sender);
    void FormCreate(TObject* sender);
    void Lockon1Click(TObject* sender);
    void PowerMonitor1Click(TObject* sender);
    void Prefs1Click(TObject* sender);
    void Quit1Click(TObject* sender);
    void RxTrayIcon1Click(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void SpeedButton1Click(TObject* sender);
    void SpeedButton2Click(TObject* sender);
    void SpeedButton55Click(TObject* sender);
    void Standby1Click(TObject* sender);
    void Timer1Timer(TObject* sender);
    void Timer2Timer(TObject* sender);
    void UseTransparency1Click(TObject* sender);
    void WinLoop1Click(TObject* sender);
    void CheckBox4Click(TObject* sender);

    // The application's message hook: power broadcasts arm and disarm the alarm.
    void AppMessage(plat::Message& msg, bool& handled);

    // Steps shared by the handlers.
    void SampleMouse();
    void ReadKeepAwakeKey();
    void PressKeepAwakeKey();
    void EnterStandby();
    void LeaveStandby();
    void StartWakeWatch();
    void StartScreenSaver();
    void ActivateSaver();

    bool QueryEndSession() override { return true; }

    // The single-instance mutex; held, never released early, until the process ends.
    std::unique_ptr<plat::MutexPeer> InstanceMutex;

private:
    void SetTrayIcon(TImage* image);
    plat::Platform& Sys();
};

void RegisterUnit1Classes();

}  // namespace kes::app
