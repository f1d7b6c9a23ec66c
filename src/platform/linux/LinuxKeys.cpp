// LinuxKeys.cpp - the program's key codes in Qt's and in X's terms.
#include "platform/linux/LinuxKeys.h"

// Only the keysym names: no X type or macro comes with them.
#include <X11/keysym.h>

#include <QtCore/qnamespace.h>

#include "platform/platform.h"

namespace kes::lnx {

uint8_t KeyCodeOf(int k) {
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return uint8_t('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return uint8_t('0' + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return uint8_t(plat::key::kF1 + (k - Qt::Key_F1));
    switch (k) {
        case Qt::Key_Escape: return plat::key::kEscape;
        case Qt::Key_Return:
        case Qt::Key_Enter: return plat::key::kReturn;
        case Qt::Key_Space: return plat::key::kSpace;
        case Qt::Key_Tab: return plat::key::kTab;
        case Qt::Key_Backspace: return plat::key::kBackspace;
        case Qt::Key_Delete: return plat::key::kDelete;
        case Qt::Key_Insert: return plat::key::kInsert;
        case Qt::Key_Home: return plat::key::kHome;
        case Qt::Key_End: return plat::key::kEnd;
        case Qt::Key_PageUp: return plat::key::kPageUp;
        case Qt::Key_PageDown: return plat::key::kPageDown;
        case Qt::Key_Left: return plat::key::kLeft;
        case Qt::Key_Up: return plat::key::kUp;
        case Qt::Key_Right: return plat::key::kRight;
        case Qt::Key_Down: return plat::key::kDown;
        case Qt::Key_Shift: return plat::key::kShift;
        case Qt::Key_Control: return plat::key::kCtrl;
        case Qt::Key_Alt: return plat::key::kAlt;
        default: return 0;
    }
}

unsigned long KeySymOf(uint8_t vk) {
    if (vk >= 'A' && vk <= 'Z') return XK_a + (vk - 'A');
    if (vk >= '0' && vk <= '9') return XK_0 + (vk - '0');
    if (vk >= plat::key::kF1 && vk <= plat::key::kF24) return XK_F1 + (vk - plat::key::kF1);
    if (vk >= plat::key::kNumpad0 && vk <= plat::key::kNumpad9) return XK_KP_0 + (vk - plat::key::kNumpad0);
    switch (vk) {
        case plat::key::kBackspace: return XK_BackSpace;
        case plat::key::kTab: return XK_Tab;
        case plat::key::kReturn: return XK_Return;
        case plat::key::kShift: return XK_Shift_L;
        case plat::key::kCtrl: return XK_Control_L;
        case plat::key::kAlt: return XK_Alt_L;
        case plat::key::kPause: return XK_Pause;
        case plat::key::kEscape: return XK_Escape;
        case plat::key::kSpace: return XK_space;
        case plat::key::kPageUp: return XK_Prior;
        case plat::key::kPageDown: return XK_Next;
        case plat::key::kEnd: return XK_End;
        case plat::key::kHome: return XK_Home;
        case plat::key::kLeft: return XK_Left;
        case plat::key::kUp: return XK_Up;
        case plat::key::kRight: return XK_Right;
        case plat::key::kDown: return XK_Down;
        case plat::key::kInsert: return XK_Insert;
        case plat::key::kDelete: return XK_Delete;
        case plat::key::kMultiply: return XK_KP_Multiply;
        case plat::key::kAdd: return XK_KP_Add;
        case plat::key::kSubtract: return XK_KP_Subtract;
        case plat::key::kDecimal: return XK_KP_Decimal;
        case plat::key::kDivide: return XK_KP_Divide;
        case plat::key::kScrollLock: return XK_Scroll_Lock;
        default: return 0;
    }
}

uint8_t KeyCodeOfSym(unsigned long keysym) {
    if (keysym == XK_KP_Enter) keysym = XK_Return;
    if (keysym == XK_ISO_Left_Tab) keysym = XK_Tab;  // Shift+Tab
    if (keysym >= XK_A && keysym <= XK_Z) keysym += XK_a - XK_A;
    if (keysym == 0) return 0;
    for (int vk = 1; vk < 256; ++vk)
        if (KeySymOf(uint8_t(vk)) == keysym) return uint8_t(vk);
    return 0;
}

int QtKeyOf(uint8_t key) {
    if (key >= 'A' && key <= 'Z') return Qt::Key_A + (key - 'A');
    if (key >= '0' && key <= '9') return Qt::Key_0 + (key - '0');
    if (key >= plat::key::kF1 && key <= plat::key::kF24) return Qt::Key_F1 + (key - plat::key::kF1);
    static constexpr int kNamed[] = {
        Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_Tab,  Qt::Key_Backspace, Qt::Key_Delete,
        Qt::Key_Insert, Qt::Key_Home,   Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left,
        Qt::Key_Up,     Qt::Key_Right,  Qt::Key_Down,  Qt::Key_Shift, Qt::Key_Control,  Qt::Key_Alt};
    for (int k : kNamed)
        if (KeyCodeOf(k) == key) return k;
    return 0;
}

}  // namespace kes::lnx
