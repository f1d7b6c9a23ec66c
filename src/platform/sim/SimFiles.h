// SimFiles.h - an in-memory file system for tests: exact-string paths, no real disk.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace kes::sim {

class SimFileSystem : public plat::FileSystem {
public:
    std::optional<std::string> ReadFile(const std::string& path) override;
    bool Exists(const std::string& path) override;
    bool ReplaceFile(const std::string& path, const std::string& content) override;
    // The simulated system is a Western Windows: code page 1252.
    std::string LegacyText(std::string_view bytes) override;

    // Test hands: set up and inspect files directly, past every flag.
    void Put(const std::string& path, std::string content);
    std::optional<std::string> Get(const std::string& path) const;
    void Remove(const std::string& path);
    // The names of the files directly in a folder (the path and its separator before them).
    std::vector<std::string> List(const std::string& folder) const;

    // A read-only file, or a folder: every path under that prefix. Such paths refuse
    // ReplaceFile and can still be read.
    void SetReadOnly(const std::string& pathOrFolder, bool on);
    // The file stays present but ReadFile gives nothing.
    void SetUnreadable(const std::string& path, bool on);

    int ReplaceCount() const { return replaceCount_; }
    // The next n replaces fail as a refused write would (a passing fault).
    int failNextReplaces = 0;

private:
    bool IsReadOnly(const std::string& path) const;

    std::map<std::string, std::string> files_;
    std::set<std::string> readOnly_;
    std::set<std::string> unreadable_;
    int replaceCount_ = 0;
};

}  // namespace kes::sim
