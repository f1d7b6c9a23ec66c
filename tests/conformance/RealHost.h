// RealHost.h - the conformance host on a real system: the wall clock and a scratch folder on disk;
// a runner adds the keyboard.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "Conformance.h"

namespace kes::conformance {

class RealHost : public Host {
public:
    RealHost() {
        std::error_code ec;
        auto base = std::filesystem::temp_directory_path(ec);
        for (int i = 0; !ec && i < 1000; ++i) {
            auto dir = base / ("kes-conformance-" + std::to_string(std::random_device{}()));
            if (std::filesystem::create_directory(dir, ec)) {
                dir_ = dir;
                break;
            }
        }
    }
    ~RealHost() override {
        if (dir_.empty()) return;
        std::error_code ec;
        for (auto& e : std::filesystem::recursive_directory_iterator(dir_, ec))
            std::filesystem::permissions(e.path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir_, ec);
    }

    int64_t NowMs() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void Sleep(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    std::string ScratchFolder() override {
        if (dir_.empty()) return "";
        return Utf8(dir_) + char(std::filesystem::path::preferred_separator);
    }
    bool MakeFolder(const std::string& path) override {
        std::error_code ec;
        return std::filesystem::create_directory(Path(path), ec);
    }
    bool SetReadOnly(const std::string& path, bool on) override {
        std::error_code ec;
        std::filesystem::permissions(Path(path), std::filesystem::perms::owner_write,
                                     on ? std::filesystem::perm_options::remove : std::filesystem::perm_options::add,
                                     ec);
        return !ec;
    }
    std::optional<std::vector<std::string>> List(const std::string& folder) override {
        std::error_code ec;
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(Path(folder), ec))
            names.push_back(Utf8(e.path().filename()));
        if (ec) return std::nullopt;
        return names;
    }
    bool PressHotKey(plat::Modifiers, uint8_t) override { return false; }

private:
    // Paths are UTF-8 above the backends; std::filesystem would read a plain string in the
    // system's narrow encoding (an ANSI code page on Windows).
    static std::filesystem::path Path(const std::string& utf8) {
        return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
    }
    static std::string Utf8(const std::filesystem::path& p) {
        std::u8string s = p.u8string();
        return std::string(s.begin(), s.end());
    }

    std::filesystem::path dir_;
};

}  // namespace kes::conformance
