// Power report tool: sends the system's power broadcast to a program's windows, prints the tick, writes a test tone.
#include <windows.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ProcessWindows.h"

namespace {

int acLine() {
    SYSTEM_POWER_STATUS s{};
    return GetSystemPowerStatus(&s) ? s.ACLineStatus : -1;
}

// The system sends the broadcast to every top-level window, hidden ones too, and waits for each answer.
int send(const char *exe, WPARAM kind) {
    const std::vector<HWND> windows = tools::windowsOfExe(exe);
    if (windows.empty()) {
        std::fprintf(stderr, "powerreport: no window of %s\n", exe);
        return 1;
    }
    DWORD tick = GetTickCount();
    int answered = 0;
    for (HWND w : windows) {
        DWORD_PTR result = 0;
        if (SendMessageTimeoutA(w, WM_POWERBROADCAST, kind, 0, SMTO_ABORTIFHUNG, 5000, &result)) ++answered;
    }
    std::printf("sent tick=%lu windows=%zu answered=%d acline=%d\n", tick, windows.size(), answered, acLine());
    return answered ? 0 : 1;
}

void put16(std::FILE *f, unsigned v) { std::fputc(v & 0xFF, f), std::fputc((v >> 8) & 0xFF, f); }
void put32(std::FILE *f, unsigned long v) { put16(f, v & 0xFFFF), put16(f, (v >> 16) & 0xFFFF); }

// 0.3 s of 880 Hz at half amplitude, 16-bit mono PCM at 22050 Hz.
int writeWav(const char *path) {
    const unsigned rate = 22050, samples = rate * 3 / 10;
    std::FILE *f = std::fopen(path, "wb");
    if (!f) {
        std::fprintf(stderr, "powerreport: cannot write %s\n", path);
        return 1;
    }
    std::fwrite("RIFF", 1, 4, f);
    put32(f, 36 + samples * 2);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, rate);
    put32(f, rate * 2);
    put16(f, 2);
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, samples * 2);
    for (unsigned i = 0; i < samples; ++i)
        put16(f, unsigned(short(16383 * std::sin(2 * 3.14159265358979 * 880 * i / rate))) & 0xFFFF);
    return std::fclose(f) == 0 ? 0 : 1;
}

int usage() {
    std::fprintf(stderr,
                 "usage: powerreport send [--exe NAME] [--kind N]   WM_POWERBROADCAST (kind 10, a status change) to\n"
                 "                                                   every top-level window of NAME (Kestrune.exe)\n"
                 "       powerreport status                          the tick and the mains status this process sees\n"
                 "       powerreport wav FILE                        writes a short tone\n");
    return 2;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 2) return usage();
    if (std::strcmp(argv[1], "send") == 0) {
        const char *exe = "Kestrune.exe";
        WPARAM kind = PBT_APMPOWERSTATUSCHANGE;
        for (int i = 2; i < argc; i += 2) {
            if (i + 1 == argc) return usage();
            if (std::strcmp(argv[i], "--exe") == 0) exe = argv[i + 1];
            else if (std::strcmp(argv[i], "--kind") == 0) kind = std::strtoul(argv[i + 1], nullptr, 0);
            else return usage();
        }
        return send(exe, kind);
    }
    if (std::strcmp(argv[1], "status") == 0) {
        std::printf("tick=%lu acline=%d\n", GetTickCount(), acLine());
        return 0;
    }
    if (std::strcmp(argv[1], "wav") == 0 && argc == 3) return writeWav(argv[2]);
    return usage();
}
