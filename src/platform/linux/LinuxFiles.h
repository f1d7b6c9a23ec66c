// LinuxFiles.h - the settings file's file access on Linux.
#pragma once

#include "platform/platform.h"

namespace kes::lnx {

class LinuxFileSystem final : public plat::FileSystem {
public:
    std::optional<std::string> ReadFile(const std::string& path) override;
    bool Exists(const std::string& path) override;
    bool ReplaceFile(const std::string& path, const std::string& content) override;
    // Earlier versions here wrote UTF-8 too; bytes that are no UTF-8 come from other hands
    // and are read as Latin-1, which keeps every byte visible.
    std::string LegacyText(std::string_view bytes) override;
};

}  // namespace kes::lnx
