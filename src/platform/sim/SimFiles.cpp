// SimFiles.cpp - the in-memory file system of the simulated platform.
#include "platform/sim/SimFiles.h"

#include "platform/utf8.h"

#include <utility>

namespace kes::sim {

namespace {
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// "C:\Tools" covers "C:\Tools" and "C:\Tools\a.ini" but not "C:\Tools2\a.ini".
bool Covers(const std::string& prefix, const std::string& path) {
    if (prefix.empty() || path.compare(0, prefix.size(), prefix) != 0) return false;
    return path.size() == prefix.size() || IsSeparator(prefix.back()) || IsSeparator(path[prefix.size()]);
}
}  // namespace

std::optional<std::string> SimFileSystem::ReadFile(const std::string& path) {
    auto it = files_.find(path);
    if (it == files_.end() || unreadable_.count(path)) return std::nullopt;
    return it->second;
}

bool SimFileSystem::Exists(const std::string& path) { return files_.count(path) != 0; }

bool SimFileSystem::ReplaceFile(const std::string& path, const std::string& content) {
    if (IsReadOnly(path)) return false;
    if (failNextReplaces > 0) {
        --failNextReplaces;
        return false;
    }
    files_[path] = content;
    files_.erase(path + ".tmp");  // the fixed temporary, left by a save cut short, taken over
    ++replaceCount_;
    return true;
}

void SimFileSystem::Put(const std::string& path, std::string content) { files_[path] = std::move(content); }

std::optional<std::string> SimFileSystem::Get(const std::string& path) const {
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

void SimFileSystem::Remove(const std::string& path) { files_.erase(path); }

void SimFileSystem::SetReadOnly(const std::string& pathOrFolder, bool on) {
    if (on)
        readOnly_.insert(pathOrFolder);
    else
        readOnly_.erase(pathOrFolder);
}

void SimFileSystem::SetUnreadable(const std::string& path, bool on) {
    if (on)
        unreadable_.insert(path);
    else
        unreadable_.erase(path);
}

bool SimFileSystem::IsReadOnly(const std::string& path) const {
    for (const std::string& p : readOnly_)
        if (Covers(p, path)) return true;
    return false;
}

std::string SimFileSystem::LegacyText(std::string_view bytes) {
    // 0x80..0x9F of code page 1252; the rest of its upper half is Latin-1 (0: unassigned).
    static constexpr char16_t k80[32] = {
        0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
        0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    std::string out;
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        char32_t cp = b;
        if (b >= 0x80 && b < 0xA0) cp = k80[b - 0x80] ? k80[b - 0x80] : kReplacementChar;
        AppendUtf8(out, cp);
    }
    return out;
}

std::vector<std::string> SimFileSystem::List(const std::string& folder) const {
    const std::string prefix = folder + "\\";
    std::vector<std::string> names;
    for (auto it = files_.lower_bound(prefix); it != files_.end() && it->first.starts_with(prefix); ++it) {
        std::string name = it->first.substr(prefix.size());
        if (name.find('\\') == std::string::npos) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace kes::sim
