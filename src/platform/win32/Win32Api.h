// Win32Api.h - the one place the backend takes the system headers from.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <mmsystem.h>
#include <shellapi.h>

// The system headers map these names to their A/W forms by macro, which would rename the
// platform interface's own members of the same name. The backend calls the A forms by name.
#undef GetMessage
#undef PeekMessage
#undef DispatchMessage
#undef CreateWindow
#undef CreateMutex
#undef PlaySound
#undef ReplaceFile
#undef TextOut
