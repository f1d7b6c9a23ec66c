// main.cpp - the Windows entry point of Kestrune.exe.
#include "app/Program.h"
#include "platform/win32/Win32Platform.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    kes::win32::Win32Platform platform;
    return kes::app::KestruneMain(platform);
}
