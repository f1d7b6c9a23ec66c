// Win32Text.cpp - conversions between UTF-8, UTF-16 and the ANSI code page.
#include "platform/win32/Win32Text.h"

#include "platform/win32/Win32Api.h"

namespace kes::win32 {

namespace {
std::wstring ToWide(UINT codePage, std::string_view text) {
    if (text.empty()) return {};
    int n = ::MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring out(size_t(n > 0 ? n : 0), L'\0');
    if (n > 0) ::MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), out.data(), n);
    return out;
}
}  // namespace

std::wstring Wide(std::string_view utf8) { return ToWide(CP_UTF8, utf8); }

std::string Utf8(std::wstring_view wide) {
    if (wide.empty()) return {};
    int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n > 0 ? n : 0), '\0');
    if (n > 0) ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::string AnsiToUtf8(std::string_view ansi) { return Utf8(ToWide(CP_ACP, ansi)); }

std::string WindowText(HWND hwnd) {
    int length = ::GetWindowTextLengthW(hwnd);
    std::wstring text(size_t(length > 0 ? length : 0) + 1, L'\0');
    int got = ::GetWindowTextW(hwnd, text.data(), int(text.size()));
    text.resize(size_t(got > 0 ? got : 0));
    return Utf8(text);
}

}  // namespace kes::win32
