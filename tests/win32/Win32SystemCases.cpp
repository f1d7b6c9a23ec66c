// Win32SystemCases.cpp - the Windows backend's own cases on the process and its files: the
// libraries it loads late, the settings file's temporary on wide paths, the mutex, priorities.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "Win32Cases.h"
#include "platform/win32/Win32Text.h"

namespace kes::win32::selftest {

namespace {

// Before anything else has made a control: a hidden program loads neither the common
// controls (under Wine their start alone makes 256-pixel tooltip icons), COM nor the sound library.
void LateLibraries(plat::Platform& platform, Host&, Reporter& r) {
    Win32Platform& p = Win32(platform);
    KES_EXPECT(r, ::GetModuleHandleW(L"comctl32.dll") == nullptr);
    KES_EXPECT(r, ::GetModuleHandleW(L"ole32.dll") == nullptr);
    KES_EXPECT(r, ::GetModuleHandleW(L"winmm.dll") == nullptr);
    auto form = p.CreateWindow(TestForm("Late libraries selftest", plat::Rgb(224, 200, 120)), {});
    KES_EXPECT(r, ::GetModuleHandleW(L"comctl32.dll") == nullptr);
    ControlLog log;
    auto box = p.CreateControl(form->Handle(), ControlOf(plat::ControlKind::CheckBox, {8, 8, 120, 25}, "Box"),
                               Logging(log));
    KES_EXPECT(r, ::GetModuleHandleW(L"comctl32.dll") != nullptr);
}

// The temporary beside the settings file: its fixed name, a missing folder, wide paths.
void FilesTemporaryOnWidePaths(plat::Platform& platform, Host&, Reporter& r) {
    Win32Platform& p = Win32(platform);
    plat::FileSystem& fs = p.Files();
    char base[MAX_PATH];
    ::GetTempPathA(MAX_PATH, base);
    std::string dir = std::string(base) + "kes_selftest_" + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(dir.c_str(), nullptr);

    KES_EXPECT(r, !fs.ReplaceFile(dir + "\\missing\\x.ini", "x"));

    // A save cut short leaves one temporary of a fixed name: the next save takes it over and
    // leaves nothing beside the file. While another save holds it, a save fails whole.
    const std::string wide_dir = dir + "\\\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0 \xE6\x96\x87 \xF0\x9F\x98\x80";
    const std::wstring wide_dir_w = Wide(wide_dir);
    KES_EXPECT(r, ::CreateDirectoryW(wide_dir_w.c_str(), nullptr) != 0);
    const std::string wide_file = wide_dir + "\\Kestrune.ini";
    KES_EXPECT(r, fs.ReplaceFile(wide_file, "first"));
    KES_EXPECT(r, ::GetFileAttributesW(Wide(wide_file).c_str()) != INVALID_FILE_ATTRIBUTES);
    const std::wstring temp = Wide(wide_file) + L".tmp";
    {
        // Longer than the save that takes it over: none of its tail may stay.
        HANDLE stale = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ::WriteFile(stale, "half of a longer save", 21, nullptr, nullptr);
        ::CloseHandle(stale);
    }
    KES_EXPECT(r, fs.ReplaceFile(wide_file, "second"));
    KES_EXPECT(r, fs.ReadFile(wide_file) == std::string("second"));
    KES_EXPECT(r, ::GetFileAttributesW(temp.c_str()) == INVALID_FILE_ATTRIBUTES);
    {
        HANDLE held = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        KES_EXPECT(r, held != INVALID_HANDLE_VALUE);
        KES_EXPECT(r, !fs.ReplaceFile(wide_file, "third"));
        KES_EXPECT(r, fs.ReadFile(wide_file) == std::string("second"));
        ::CloseHandle(held);
        ::DeleteFileW(temp.c_str());
    }
    ::DeleteFileW(Wide(wide_file).c_str());
    ::RemoveDirectoryW(wide_dir_w.c_str());
    ::RemoveDirectoryA(dir.c_str());
}

void MutexPerThreadByWideName(plat::Platform& platform, Host&, Reporter& r) {
    Win32Platform& p = Win32(platform);
    const std::string name = "KestruneSelftest" + std::to_string(::GetCurrentProcessId());
    // Ownership is per thread: a wait from the same thread on another handle would succeed.
    auto first = p.CreateMutex(name);
    auto second = p.CreateMutex(name);
    KES_EXPECT(r, first->Wait(100) == plat::WaitResult::Signaled);
    plat::WaitResult while_held{}, after_release{};
    std::atomic<bool> released{false};
    std::thread other([&] {
        while_held = second->Wait(100);
        while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        after_release = second->Wait(100);
        second->Release();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    first->Release();
    released = true;
    other.join();
    KES_EXPECT(r, while_held == plat::WaitResult::Timeout);
    KES_EXPECT(r, after_release == plat::WaitResult::Signaled);

    // The name is the exe's, which may hold any letter: the system knows the mutex by that
    // name itself, as every build and every code page spells it.
    const std::string greek = name + "\xce\x94\xce\xbf\xce\xba\xce\xb9\xce\xbc\xce\xae";  // Δοκιμή
    auto mine = p.CreateMutex(greek);
    HANDLE same = ::OpenMutexW(SYNCHRONIZE, FALSE, Wide(greek).c_str());
    KES_EXPECT(r, same != nullptr);
    if (same) ::CloseHandle(same);
}

void ProcessNamePowerPriorityAndShell(plat::Platform& platform, Host&, Reporter& r) {
    Win32Platform& p = Win32(platform);
    std::string exe = p.ExeName();
    KES_EXPECT(r, exe.size() > 20 && exe.substr(exe.size() - 20) == "backend_selftest.exe");
    KES_EXPECT(r, p.ACLineStatus().has_value());
    KES_EXPECT(r, !p.ShellOpen(0, "open", "C:\\no such folder\\nothing.scr"));

    p.SetPriority(plat::ProcessPriority::Realtime, plat::ThreadPriority::TimeCritical);
    KES_EXPECT(r, ::GetThreadPriority(::GetCurrentThread()) == THREAD_PRIORITY_TIME_CRITICAL);
    p.SetPriority(plat::ProcessPriority::Normal, plat::ThreadPriority::Normal);
    KES_EXPECT(r, ::GetPriorityClass(::GetCurrentProcess()) == NORMAL_PRIORITY_CLASS);
    KES_EXPECT(r, ::GetThreadPriority(::GetCurrentThread()) == THREAD_PRIORITY_NORMAL);
}

}  // namespace

std::vector<Case> StartCases() {
    return {{"late_libraries", LateLibraries}};
}

std::vector<Case> SystemCases() {
    return {
        {"files_temporary_on_wide_paths", FilesTemporaryOnWidePaths},
        {"mutex_per_thread_by_wide_name", MutexPerThreadByWideName},
        {"process_name_power_priority_and_shell", ProcessNamePowerPriorityAndShell},
    };
}

}  // namespace kes::win32::selftest
