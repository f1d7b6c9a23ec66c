// LinuxKeys.cpp - the program's key codes in Qt's and in X's terms.
#include "platform/linux/LinuxKeys.h"

// Only the keysym names: no X type or macro comes with them.
#include <X11/keysym.h>

#include <QtCore/qnamespace.h>

namespace kes::lnx {

uint8_t KeyCodeOf(int k) {
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return uint8_t('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return uint8_t('0' + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return uint8_t(0x70 + (k - Qt::Key_F1));
    switch (k) {
        case Qt::Key_Escape: return 0x1B;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 0x0D;
        case Qt::Key_Space: return 0x20;
        case Qt::Key_Tab: return 0x09;
        case Qt::Key_Backspace: return 0x08;
        case Qt::Key_Delete: return 0x2E;
        case Qt::Key_Insert: return 0x2D;
        case Qt::Key_Home: return 0x24;
        case Qt::Key_End: return 0x23;
        case Qt::Key_PageUp: return 0x21;
        case Qt::Key_PageDown: return 0x22;
        case Qt::Key_Left: return 0x25;
        case Qt::Key_Up: return 0x26;
        case Qt::Key_Right: return 0x27;
        case Qt::Key_Down: return 0x28;
        case Qt::Key_Shift: return 0x10;
        case Qt::Key_Control: return 0x11;
        case Qt::Key_Alt: return 0x12;
        default: return 0;
    }
}

unsigned long KeySymOf(uint8_t vk) {
    if (vk >= 'A' && vk <= 'Z') return XK_a + (vk - 'A');
    if (vk >= '0' && vk <= '9') return XK_0 + (vk - '0');
    if (vk >= 0x70 && vk <= 0x87) return XK_F1 + (vk - 0x70);
    if (vk >= 0x60 && vk <= 0x69) return XK_KP_0 + (vk - 0x60);
    switch (vk) {
        case 0x08: return XK_BackSpace;
        case 0x09: return XK_Tab;
        case 0x0D: return XK_Return;
        case 0x10: return XK_Shift_L;
        case 0x11: return XK_Control_L;
        case 0x12: return XK_Alt_L;
        case 0x13: return XK_Pause;
        case 0x1B: return XK_Escape;
        case 0x20: return XK_space;
        case 0x21: return XK_Prior;
        case 0x22: return XK_Next;
        case 0x23: return XK_End;
        case 0x24: return XK_Home;
        case 0x25: return XK_Left;
        case 0x26: return XK_Up;
        case 0x27: return XK_Right;
        case 0x28: return XK_Down;
        case 0x2D: return XK_Insert;
        case 0x2E: return XK_Delete;
        case 0x6A: return XK_KP_Multiply;
        case 0x6B: return XK_KP_Add;
        case 0x6D: return XK_KP_Subtract;
        case 0x6E: return XK_KP_Decimal;
        case 0x6F: return XK_KP_Divide;
        case 0x91: return XK_Scroll_Lock;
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
    if (key >= 0x70 && key <= 0x87) return Qt::Key_F1 + (key - 0x70);
    static constexpr int kNamed[] = {
        Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_Tab,  Qt::Key_Backspace, Qt::Key_Delete,
        Qt::Key_Insert, Qt::Key_Home,   Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left,
        Qt::Key_Up,     Qt::Key_Right,  Qt::Key_Down,  Qt::Key_Shift, Qt::Key_Control,  Qt::Key_Alt};
    for (int k : kNamed)
        if (KeyCodeOf(k) == key) return k;
    return 0;
}

}  // namespace kes::lnx
