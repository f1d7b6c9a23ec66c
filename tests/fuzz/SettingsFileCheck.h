// SettingsFileCheck.h - one settings file through whole runs of the program on the simulated
// platform, with the checks that the fuzzer and its replayed cases share.
#pragma once

#include <string>
#include <string_view>

namespace kes::fuzz {

// Starts the program with `bytes` as its settings file, lets it tick, ends it, then starts and
// ends it once more from what it saved. Returns "" when all held, else what went wrong:
// a save may change or add only the program's own entries of its two sections (every other
// byte of the file stays), and a run from a saved file saves it again unchanged.
std::string CheckSettingsFile(std::string_view bytes);

}  // namespace kes::fuzz
