// Win32Files.cpp - the settings file's file access on Windows.
#include "platform/win32/Win32Files.h"

#include <algorithm>

#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32Text.h"

namespace kes::win32 {

namespace {

bool WriteAll(HANDLE file, const std::string& content) {
    size_t done = 0;
    while (done < content.size()) {
        DWORD chunk = DWORD(std::min<size_t>(content.size() - done, 1u << 20));
        DWORD written = 0;
        if (!::WriteFile(file, content.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return ::FlushFileBuffers(file) != 0;
}

}  // namespace

std::optional<std::string> Win32FileSystem::ReadFile(const std::string& path) {
    OwnedFile file(::CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 || size.QuadPart > (1 << 30))
        return std::nullopt;
    std::string content(size_t(size.QuadPart), '\0');
    size_t done = 0;
    while (done < content.size()) {
        DWORD got = 0;
        if (!::ReadFile(file.Get(), content.data() + done, DWORD(content.size() - done), &got,
                        nullptr))
            return std::nullopt;
        if (got == 0) break;  // the file shrank under us
        done += got;
    }
    content.resize(done);
    return content;
}

bool Win32FileSystem::Exists(const std::string& path) {
    return ::GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32FileSystem::ReplaceFile(const std::string& path, const std::string& content) {
    const std::wstring target = Wide(path);
    // Windows refuses to replace a read-only file; not every system's rename does, so ask first
    // and behave the same everywhere.
    DWORD attrs = ::GetFileAttributesW(target.c_str());
    if (attrs != INVALID_FILE_ATTRIBUTES &&
        (attrs & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return false;

    // One fixed name beside the target: a save cut short by a kill leaves at most this one
    // file, which the next save takes over. Opened unshared, so a second program saving at
    // the same moment cannot write into it: the two take turns, for two seconds at most.
    const std::wstring temp = target + L".tmp";
    for (int tries = 0;; ++tries) {
        bool ok = false;
        {
            OwnedFile file(::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
            if (!file && ::GetLastError() != ERROR_SHARING_VIOLATION) return false;
            ok = file && WriteAll(file.Get(), content);
            if (file && !ok) {
                file.Reset();
                ::DeleteFileW(temp.c_str());
                return false;
            }
        }  // closed before the move: a save that opened it since holds it, and the move fails
        if (ok && ::MoveFileExW(temp.c_str(), target.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD why = ::GetLastError();
        if (why != ERROR_SHARING_VIOLATION && why != ERROR_ACCESS_DENIED) {
            ::DeleteFileW(temp.c_str());
            return false;
        }
        if (tries == 400) return false;  // the other save holds it; its file stays whole
        ::Sleep(5);
    }
}

std::string Win32FileSystem::LegacyText(std::string_view bytes) { return AnsiToUtf8(bytes); }

}  // namespace kes::win32
