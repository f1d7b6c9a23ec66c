// TransForm1Design.cpp - the stored design of the Shade window.
#include "resources/Designs.h"

namespace kes::res {

std::string_view TransForm1Design() {
    return R"(object TransForm1: TTransForm1
  Left = 162
  Top = 116
  Width = 800
  Height = 480
  Caption = 'Shade'
  Color = clNavy
  FormStyle = fsStayOnTop
  KeyPreview = True
  OldCreateOrder = False
  Position = poDesktopCenter
  OnActivate = FormActivate
  OnCreate = FormCreate
  OnHide = FormHide
  OnKeyUp = FormKeyUp
  OnMouseUp = FormMouseUp
  object EncartaButton3: TEncartaButton
    Left = 14
    Top = 6
    Width = 44
    Height = 22
    Caption = 'Adjust'
    Color = clNavy
    ColorBorder = 8556441
    ColorOver = 704216
    ColorDown = 704216
    ColorOverCaption = clBlack
    ShowCaption = True
    Enabled = True
    ShowHint = True
    Font.Name = 'Arial'
    Font.Height = -11
    Font.Color = clYellow
    ParentFont = False
    OnClick = EncartaButton3Click
  end
  object ScrollBar1: TScrollBar
    Left = 312
    Top = 8
    Width = 377
    Height = 17
    Max = 70
    Min = 3
    PageSize = 0
    Position = 10
    TabOrder = 0
    OnChange = ScrollBar1Change
  end
  object RadioButton1: TRadioButton
    Left = 77
    Top = 9
    Width = 53
    Height = 17
    Caption = 'Navy'
    Checked = True
    Font.Color = clYellow
    ParentFont = False
    TabOrder = 1
    OnClick = RadioButton1Click
  end
  object RadioButton2: TRadioButton
    Left = 133
    Top = 9
    Width = 51
    Height = 17
    Caption = 'Gray'
    Font.Color = clYellow
    ParentFont = False
    TabOrder = 2
    OnClick = RadioButton1Click
  end
  object RadioButton3: TRadioButton
    Left = 186
    Top = 9
    Width = 54
    Height = 17
    Caption = 'Black'
    Font.Color = clYellow
    ParentFont = False
    TabOrder = 3
    OnClick = RadioButton1Click
  end
  object RadioButton4: TRadioButton
    Left = 244
    Top = 9
    Width = 63
    Height = 17
    Caption = 'Red'
    Font.Color = clYellow
    ParentFont = False
    TabOrder = 4
    OnClick = RadioButton1Click
  end
  object Panel1: TPanel
    Left = 72
    Top = 0
    Width = 630
    Height = 33
    BevelOuter = bvNone
    Color = clNavy
    TabOrder = 5
    OnMouseUp = FormMouseUp
  end
  object TransparentWnd1: TTransparentWnd
    AutoOpaque = True
  end
  object PopupMenu1: TPopupMenu
    object Quit1: TMenuItem
      Caption = 'Quit'
    end
    object Tray1: TMenuItem
      Caption = 'Tray'
    end
    object Trayonformclick1: TMenuItem
      Caption = 'Tray on form click'
    end
  end
end
)";
}

}  // namespace kes::res
