// IniFile.h - the settings file: a line-preserving INI document and the file-backed TIniFile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "toolkit/SysUtils.h"

namespace kes {

class EIniFileException : public Exception {
public:
    using Exception::Exception;
};

// The text of an INI file held line by line, so that an edit touches only the line it
// must and everything else (comments, unknown keys, stray text, line endings) survives
// byte for byte. Names match ignoring ASCII case; entries before the first section
// header belong to no section. A section name that occurs twice is one section for
// look-ups, and the first occurrence of a key wins.
class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(std::string_view text);

    std::string Text() const;

    // The value as stored: blanks around it trimmed, one pair of matching quotes removed;
    // nullopt when the key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const;
    // Key names as spelled in the file, in file order, each name once.
    std::vector<std::string> Keys(std::string_view section) const;

    // Replaces the key's line in place, else adds "key=value" after the section's last
    // entry, else adds the section at the end. False when the text already held exactly
    // that line (nothing changed).
    bool Set(std::string_view section, std::string_view key, std::string_view value);

private:
    struct Line {
        std::string text;  // without its line ending
        std::string eol;   // "\r\n", "\n", or "" for a last line without one
    };
    std::vector<Line> lines_;
    std::string bom_;  // a UTF-8 byte-order mark the file started with, kept

    // Calls visit(index, keyName, rawValue) for every entry of the section, in file order.
    template <typename Visit>
    void ForEachEntry(std::string_view section, Visit visit) const;
    void InsertLine(size_t at, std::string text);
};

// An INI file on the platform's file system. Every write replaces the whole file in one
// step, so a refused write leaves the old file as it was. Direct: every call reads the
// file anew and every write goes out at once. Cached: the file is read once, writes
// collect in memory, and UpdateFile puts them all out in one replace, so a process
// ended at any moment leaves either the old file or the new one.
class TIniFile {
public:
    // Longest value text a read gives back; longer stored values are cut.
    static constexpr size_t kMaxValueLength = 2047;

    enum class Mode { Direct, Cached };

    TIniFile(plat::FileSystem& fs, std::string fileName, Mode mode = Mode::Direct);

    const std::string& FileName() const { return fileName_; }

    // The value up to a lone CR in it, as a write would have stored it.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def);
    // def when the key is missing or its text is no integer; "0x1F" and "$1F" read as hex.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def);
    // Throws EIniFileException "Unable to write to <path>" when the system refuses. A value
    // is stored so that it reads back as it was: up to its first line break (a line break
    // would end the entry and start a line of its own), quoted when blanks at its ends or
    // a pair of outer quotes would otherwise be lost.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int32_t value);

    bool SectionExists(std::string_view section);
    bool ValueExists(std::string_view section, std::string_view key);
    // Replaces the list's contents with the section's key names in file order.
    void ReadSection(std::string_view section, std::vector<std::string>& keys);

    // Cached mode: writes what changed since the file was read, in one replace. Throws as
    // WriteString does; the changes stay pending then.
    void UpdateFile();

private:
    const IniDocument& Load();
    IniDocument& LoadForWrite();

    plat::FileSystem& fs_;
    std::string fileName_;
    Mode mode_;
    std::optional<IniDocument> doc_;
    bool unreadable_ = false;  // the file is there but gave nothing
    bool dirty_ = false;
};

}  // namespace kes
