// Form1Design.cpp - the stored design of the preferences window.
#include "resources/Designs.h"

namespace kes::res {

std::string_view Form1Design() {
    return R"(object Form1: TForm1
  Left = 391
  Top = 153
  BorderIcons = [biMaximize]
  BorderStyle = bsSingle
  Caption = 'Kestrune'
  ClientHeight = 335
  ClientWidth = 283
  Color = 7915744
  Constraints.MaxWidth = 291
  Constraints.MinWidth = 291
  Font.Charset = 1
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Icon = 'Normal'
  OldCreateOrder = False
  Position = poDesktopCenter
  OnActivate = FormActivate
  OnCreate = FormCreate
  object Image3: TImage
    Left = 243
    Top = 21
    Width = 32
    Height = 32
    Picture = 'Normal'
    Visible = False
  end
  object Image4: TImage
    Left = 209
    Top = 21
    Width = 32
    Height = 32
    Picture = 'Standby'
    Visible = False
  end
  object Label2: TLabel
    Left = 8
    Top = 3
    Width = 265
    Height = 13
    Hint = 'This is the number of minutes of desired mouse inactivity'#13#10'before this program is automatically placed into standby.'
    Caption = 'Number of idle mouse minutes to activate Screen Saver:'
    Font.Color = clNavy
    ParentFont = False
    ShowHint = True
  end
  object Label3: TLabel
    Left = 8
    Top = 148
    Width = 108
    Height = 13
    Caption = 'Screen Saver location:'
    Font.Color = clNavy
    ParentFont = False
  end
  object Label1: TLabel
    Left = 9
    Top = 47
    Width = 130
    Height = 13
    Caption = 'Activate Screen Saver key:'
    Font.Color = clNavy
    ParentFont = False
  end
  object Image5: TImage
    Left = 209
    Top = 55
    Width = 32
    Height = 32
    Picture = 'Spare'
    Visible = False
  end
  object Image7: TImage
    Left = 243
    Top = 55
    Width = 32
    Height = 32
    Picture = 'Lock'
    Visible = False
  end
  object Label4: TLabel
    Left = 9
    Top = 91
    Width = 250
    Height = 26
    Caption = 'Executed byte: (If current choice is causing programs'#13#10'                          to lose focus, select and try another)'
    Font.Color = clNavy
    ParentFont = False
  end
  object IdleMouseMinutes: TumNumberEdit
    Left = 8
    Top = 18
    Width = 57
    Height = 21
    TabOrder = 0
    Text = '0'
    MaxValue = 0
    Value = 0
  end
  object Panel22: TPanel
    Left = 94
    Top = 310
    Width = 82
    Height = 22
    Color = 11063520
    TabOrder = 1
    object Panel23: TPanel
      Left = 4
      Top = 3
      Width = 74
      Height = 16
      BevelOuter = bvNone
      Color = 9482432
      object SpeedButton55: TSpeedButton
        Left = 0
        Top = 0
        Width = 74
        Height = 15
        Caption = 'Hide'
        Flat = True
        Font.Color = clNavy
        ParentFont = False
        OnClick = SpeedButton55Click
      end
    end
  end
  object Edit1: TEdit
    Left = 8
    Top = 163
    Width = 266
    Height = 21
    TabOrder = 2
  end
  object CheckBox1: TCheckBox
    Left = 8
    Top = 209
    Width = 249
    Height = 17
    Caption = 'Take program out of standby upon mouse move.'
    Font.Color = clNavy
    ParentFont = False
    TabOrder = 3
  end
  object ComboBox1: TComboBox
    Left = 8
    Top = 62
    Width = 73
    Height = 21
    ItemHeight = 13
    Items.Strings = (
      'F1'
      'F2'
      'F4'
      'F5'
      'F6'
      'F7'
      'F8'
      'F9'
      'F10'
      'F11'
      'F12')
    TabOrder = 4
    OnChange = ComboBox1Change
  end
  object CheckBox2: TCheckBox
    Left = 8
    Top = 193
    Width = 166
    Height = 17
    Caption = 'Start program in standby mode.'
    Font.Color = clNavy
    ParentFont = False
    TabOrder = 5
  end
  object Panel1: TPanel
    Left = 196
    Top = 141
    Width = 78
    Height = 21
    Caption = 'Panel1'
    Color = 11063520
    TabOrder = 6
    object Panel2: TPanel
      Left = 4
      Top = 3
      Width = 70
      Height = 15
      BevelOuter = bvNone
      Color = 9482432
      object SpeedButton1: TSpeedButton
        Left = 0
        Top = 0
        Width = 34
        Height = 15
        Caption = '98'
        Flat = True
        Font.Color = clNavy
        ParentFont = False
        OnClick = SpeedButton1Click
      end
      object SpeedButton2: TSpeedButton
        Left = 36
        Top = 0
        Width = 34
        Height = 15
        Caption = 'XP'
        Flat = True
        Font.Color = clNavy
        ParentFont = False
        OnClick = SpeedButton2Click
      end
    end
  end
  object Panel3: TPanel
    Left = 234
    Top = 144
    Width = 2
    Height = 16
    BevelOuter = bvNone
    Color = 11063520
    TabOrder = 7
  end
  object CheckBox3: TCheckBox
    Left = 8
    Top = 234
    Width = 216
    Height = 17
    Caption = 'Move between windows using Shift+Del .'
    Font.Color = clNavy
    ParentFont = False
    TabOrder = 8
    OnClick = CheckBox3Click
  end
  object Panel4: TPanel
    Left = 8
    Top = 229
    Width = 267
    Height = 2
    TabOrder = 9
  end
  object ComboBox2: TComboBox
    Left = 8
    Top = 106
    Width = 73
    Height = 21
    ItemHeight = 13
    Items.Strings = (
      '5F'
      '1F'
      '1E'
      '1D'
      '1C'
      '0F'
      '0E'
      '88'
      '89'
      '8A'
      '8B'
      '8C'
      '8D'
      '8E'
      '8F')
    TabOrder = 10
    OnChange = ComboBox2Change
  end
  object Panel5: TPanel
    Left = 8
    Top = 254
    Width = 267
    Height = 2
    TabOrder = 11
  end
  object PwrFailDelay1: TumNumberEdit
    Left = 8
    Top = 278
    Width = 57
    Height = 21
    TabOrder = 12
    Text = '0'
    MaxValue = 0
    Value = 0
  end
  object Panel7: TPanel
    Left = 8
    Top = 304
    Width = 267
    Height = 2
    TabOrder = 13
  end
  object CheckBox4: TCheckBox
    Left = 8
    Top = 259
    Width = 216
    Height = 17
    Caption = 'Power failure alarm delay seconds:'
    Font.Color = clNavy
    ParentFont = False
    TabOrder = 14
    OnClick = CheckBox4Click
  end
  object Timer1: TTimer
    Interval = 59000
    OnTimer = Timer1Timer
  end
  object RxTrayIcon1: TRxTrayIcon
    Icon = 'Normal'
    PopupMenu = PopupMenu1
    OnClick = RxTrayIcon1Click
  end
  object PopupMenu1: TPopupMenu
    object Quit1: TMenuItem
      Bitmap = 'Quit'
      Caption = 'Quit'
      OnClick = Quit1Click
    end
    object Prefs1: TMenuItem
      Bitmap = 'Prefs'
      Caption = 'Prefs'
      OnClick = Prefs1Click
    end
    object WinLoop1: TMenuItem
      Bitmap = 'WinLoop'
      Caption = 'WinLoop'
      OnClick = WinLoop1Click
    end
    object PowerMonitor1: TMenuItem
      Bitmap = 'Power'
      Caption = 'Power monitor'
      OnClick = PowerMonitor1Click
    end
    object UseTransparency1: TMenuItem
      Bitmap = 'Transparency'
      Caption = 'Transparency'
      OnClick = UseTransparency1Click
    end
    object Lockon1: TMenuItem
      Bitmap = 'Lockout'
      Caption = 'Lock out'
      OnClick = Lockon1Click
    end
    object Standby1: TMenuItem
      Caption = 'Standby'
      OnClick = Standby1Click
    end
  end
  object fisHotKey1: TfisHotKey
    Key = 115
    OnHotKey = fisHotKey1HotKey
  end
  object Timer2: TTimer
    Interval = 0
    OnTimer = Timer2Timer
  end
  object fisHotKey2: TfisHotKey
    Key = 0
    OnHotKey = fisHotKey2HotKey
  end
end
)";
}

}  // namespace kes::res
