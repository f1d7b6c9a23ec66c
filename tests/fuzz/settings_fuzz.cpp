// settings_fuzz.cpp - libFuzzer entry: any bytes as the settings file of a whole program run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SettingsFileCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string fault = kes::fuzz::CheckSettingsFile({reinterpret_cast<const char*>(data), size});
    if (!fault.empty()) {
        std::fprintf(stderr, "settings file fault: %s\n", fault.c_str());
        std::abort();  // libFuzzer keeps the input as a crash
    }
    return 0;
}
