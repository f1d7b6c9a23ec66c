// LinuxFiles.h - the settings file's file access on Linux.
#pragma once

#include "platform/platform.h"

namespace kes::lnx {

class LinuxFileSystem final : public plat::FileSystem {
public:
    std::optional<std::string> ReadFile(const std::string& path) override;
    bool Exists(const std::string& path) override;
    bool ReplaceFile(const std::string& path, const std::string& content) override;
};

}  // namespace kes::lnx
