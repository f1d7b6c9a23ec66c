// Win32Files.h - the settings file's file access on Windows.
#pragma once

#include "platform/platform.h"

namespace kes::win32 {

class Win32FileSystem final : public plat::FileSystem {
public:
    std::optional<std::string> ReadFile(const std::string& path) override;
    bool Exists(const std::string& path) override;
    bool ReplaceFile(const std::string& path, const std::string& content) override;
    std::string LegacyText(std::string_view bytes) override;
};

}  // namespace kes::win32
