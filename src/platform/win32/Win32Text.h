// Win32Text.h - the program's UTF-8 text to and from the system's UTF-16, at the backend's edge.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32/Win32Api.h"

namespace kes::win32 {

// Bytes that are no UTF-8 become U+FFFD rather than being dropped.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);
// Text in the system's ANSI code page (what earlier versions wrote) as UTF-8.
std::string AnsiToUtf8(std::string_view ansi);
// A window's or control's text.
std::string WindowText(HWND hwnd);

}  // namespace kes::win32
