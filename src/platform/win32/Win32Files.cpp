// Win32Files.cpp - the settings file's file access on Windows.
#include "platform/win32/Win32Files.h"

#include <algorithm>

#include "platform/win32/Win32Handles.h"

namespace kes::win32 {

namespace {

std::string FolderOf(const std::string& path) {
    size_t cut = path.find_last_of("\\/");
    if (cut == std::string::npos) return ".";
    if (cut == 0 || (cut == 2 && path[1] == ':')) return path.substr(0, cut + 1);  // a root
    return path.substr(0, cut);
}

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
    OwnedFile file(::CreateFileA(path.c_str(), GENERIC_READ,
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
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32FileSystem::ReplaceFile(const std::string& path, const std::string& content) {
    // Windows refuses to replace a read-only file; not every system's rename does, so ask first
    // and behave the same everywhere.
    DWORD attrs = ::GetFileAttributesA(path.c_str());
    if (attrs != INVALID_FILE_ATTRIBUTES &&
        (attrs & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return false;

    // A unique name in the target's own folder, so two instances never share a temporary and
    // the final move stays on one volume.
    char temp[MAX_PATH + 1] = {};
    if (!::GetTempFileNameA(FolderOf(path).c_str(), "kes", 0, temp)) return false;

    bool ok = false;
    {
        OwnedFile file(::CreateFileA(temp, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
        ok = file && WriteAll(file.Get(), content);
    }  // closed before the move
    ok = ok && ::MoveFileExA(temp, path.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok) ::DeleteFileA(temp);
    return ok;
}

}  // namespace kes::win32
