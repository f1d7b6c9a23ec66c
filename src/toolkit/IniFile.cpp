// IniFile.cpp - INI parsing and editing that keeps every untouched byte, and TIniFile over it.
#include "toolkit/IniFile.h"

#include "platform/utf8.h"

#include <algorithm>
#include <utility>

namespace kes {

namespace {

constexpr std::string_view kNewLine = "\r\n";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

enum class Kind { Other, Section, Entry };  // Other: blank, comment or stray text

struct Parsed {
    Kind kind = Kind::Other;
    std::string_view name;   // section or key name, trimmed
    std::string_view value;  // entry value, trimmed, quotes still on
};

Parsed Classify(std::string_view text) {
    std::string_view t = Trim(text);
    if (t.empty() || t.front() == ';') return {};
    if (t.front() == '[') {
        size_t close = t.find(']', 1);
        if (close != std::string_view::npos) return {Kind::Section, Trim(t.substr(1, close - 1)), {}};
    }
    size_t eq = t.find('=');
    if (eq == std::string_view::npos) return {};
    return {Kind::Entry, Trim(t.substr(0, eq)), Trim(t.substr(eq + 1))};
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::string EntryLine(std::string_view key, std::string_view value) {
    std::string s(key);
    s += '=';
    s += value;
    return s;
}

}  // namespace

// ---- IniDocument ----

IniDocument::IniDocument(std::string_view text) {
    // An editor's UTF-8 mark belongs to no line, or the first section would go unseen.
    if (text.substr(0, kBom.size()) == kBom) {
        bom_ = kBom;
        text.remove_prefix(kBom.size());
    }
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) {
            lines_.push_back({std::string(text.substr(pos)), ""});
            break;
        }
        size_t end = nl;
        std::string eol = "\n";
        if (end > pos && text[end - 1] == '\r') {
            --end;
            eol = "\r\n";
        }
        lines_.push_back({std::string(text.substr(pos, end - pos)), std::move(eol)});
        pos = nl + 1;
    }
}

std::string IniDocument::Text() const {
    std::string out = bom_;
    for (const Line& l : lines_) {
        out += l.text;
        out += l.eol;
    }
    return out;
}

template <typename Visit>
void IniDocument::ForEachEntry(std::string_view section, Visit visit) const {
    bool inSection = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        Parsed p = Classify(lines_[i].text);
        if (p.kind == Kind::Section)
            inSection = SameText(p.name, section);
        else if (p.kind == Kind::Entry && inSection && !visit(i, p.name, p.value))
            return;
    }
}

std::optional<std::string> IniDocument::Value(std::string_view section, std::string_view key) const {
    std::optional<std::string> result;
    ForEachEntry(section, [&](size_t, std::string_view name, std::string_view value) {
        if (!SameText(name, key)) return true;
        result = std::string(Unquote(value));
        return false;
    });
    return result;
}

bool IniDocument::HasSection(std::string_view section) const {
    for (const Line& l : lines_) {
        Parsed p = Classify(l.text);
        if (p.kind == Kind::Section && SameText(p.name, section)) return true;
    }
    return false;
}

std::vector<std::string> IniDocument::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    ForEachEntry(section, [&](size_t, std::string_view name, std::string_view) {
        for (const std::string& k : keys)
            if (SameText(k, name)) return true;
        keys.emplace_back(name);
        return true;
    });
    return keys;
}

void IniDocument::InsertLine(size_t at, std::string text) {
    // A last line without an ending gets one before anything follows it.
    if (at > 0 && lines_[at - 1].eol.empty()) lines_[at - 1].eol = kNewLine;
    lines_.insert(lines_.begin() + std::ptrdiff_t(at), Line{std::move(text), std::string(kNewLine)});
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    std::optional<size_t> found;
    ForEachEntry(section, [&](size_t i, std::string_view name, std::string_view) {
        if (!SameText(name, key)) return true;
        found = i;
        return false;
    });
    if (found) {
        // The key keeps the spelling it has in the file.
        std::string text = EntryLine(Classify(lines_[*found].text).name, value);
        if (lines_[*found].text == text) return false;
        lines_[*found].text = std::move(text);
        return true;
    }

    // New key: after the last entry of the section's first occurrence, so comments or
    // blank lines that lead into the next section stay in front of it.
    constexpr size_t kNone = size_t(-1);
    size_t header = kNone, lastEntry = kNone;
    for (size_t i = 0; i < lines_.size(); ++i) {
        Parsed p = Classify(lines_[i].text);
        if (p.kind == Kind::Section) {
            if (header != kNone) break;
            if (SameText(p.name, section)) header = i;
        } else if (p.kind == Kind::Entry && header != kNone) {
            lastEntry = i;
        }
    }
    if (header != kNone) {
        InsertLine((lastEntry != kNone ? lastEntry : header) + 1, EntryLine(key, value));
        return true;
    }

    if (!lines_.empty() && !Trim(lines_.back().text).empty()) InsertLine(lines_.size(), "");
    InsertLine(lines_.size(), "[" + std::string(section) + "]");
    InsertLine(lines_.size(), EntryLine(key, value));
    return true;
}

// ---- TIniFile ----

namespace {
// The value text that reads back as `value` (see WriteString).
std::string StoredValue(std::string_view value) {
    value = value.substr(0, value.find_first_of("\r\n"));
    bool needsQuotes = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) ||
                                          Unquote(value).size() != value.size());
    return needsQuotes ? "\"" + std::string(value) + "\"" : std::string(value);
}
}  // namespace

TIniFile::TIniFile(plat::FileSystem& fs, std::string fileName, Mode mode)
    : fs_(fs), fileName_(std::move(fileName)), mode_(mode) {}

const IniDocument& TIniFile::Load() {
    if (mode_ == Mode::Direct || !doc_) {
        std::optional<std::string> content = fs_.ReadFile(fileName_);
        unreadable_ = !content && fs_.Exists(fileName_);
        doc_.emplace(content ? *content : std::string());
    }
    return *doc_;
}

IniDocument& TIniFile::LoadForWrite() {
    Load();
    // A file that is there but cannot be read would otherwise be replaced by what this
    // run writes alone.
    if (unreadable_) throw EIniFileException("Unable to write to " + fileName_);
    return *doc_;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) {
    std::optional<std::string> value = Load().Value(section, key);
    if (!value) return std::string(def);
    // Earlier versions wrote the system's older encoding; this one writes UTF-8. Each value
    // is taken as it was written, so a file holding both kinds reads right.
    if (!IsValidUtf8(*value)) value = fs_.LegacyText(*value);
    // A lone CR inside a line breaks it for most editors, and no write can store one: the
    // value ends there, so what is read is what the next save writes back.
    value->resize(std::min(value->find('\r'), value->size()));
    return std::string(CutUtf8(*value, kMaxValueLength));
}

int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) {
    int32_t v = 0;
    return TryStrToInt(ReadString(section, key, ""), v) ? v : def;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    IniDocument& doc = LoadForWrite();
    if (!doc.Set(section, key, StoredValue(value))) return;
    dirty_ = true;
    if (mode_ == Mode::Direct) UpdateFile();
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
    WriteString(section, key, IntToStr(value));
}

void TIniFile::UpdateFile() {
    if (!dirty_) return;
    if (!fs_.ReplaceFile(fileName_, doc_->Text())) throw EIniFileException("Unable to write to " + fileName_);
    dirty_ = false;
}

bool TIniFile::SectionExists(std::string_view section) { return Load().HasSection(section); }

bool TIniFile::ValueExists(std::string_view section, std::string_view key) {
    return Load().Value(section, key).has_value();
}

void TIniFile::ReadSection(std::string_view section, std::vector<std::string>& keys) {
    keys = Load().Keys(section);
}

}  // namespace kes
