// SettingsFileCheck.cpp - whole runs of the program from any settings file, and the line-by-line
// comparison of the file before and after a save.
#include "SettingsFileCheck.h"

#include <optional>
#include <vector>

#include "SimProgram.h"

namespace kes::fuzz {

namespace {

using test::kIni;

struct Line {
    std::string text;
    std::string eol;
};

// Lines as the settings file holds them: split at LF, a CR before it belongs to the ending.
std::vector<Line> SplitLines(std::string_view s) {
    std::vector<Line> lines;
    // A UTF-8 byte-order mark is no part of the first line (it stays in the file).
    size_t pos = s.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    while (pos < s.size()) {
        size_t nl = s.find('\n', pos);
        if (nl == std::string_view::npos) {
            lines.push_back({std::string(s.substr(pos)), ""});
            break;
        }
        size_t end = nl > pos && s[nl - 1] == '\r' ? nl - 1 : nl;
        lines.push_back({std::string(s.substr(pos, end - pos)), std::string(s.substr(end, nl + 1 - end))});
        pos = nl + 1;
    }
    return lines;
}

std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return r;
}

std::optional<std::string> SectionHeader(std::string_view text) {
    std::string_view t = Trim(text);
    if (t.empty() || t.front() != '[') return std::nullopt;
    size_t close = t.find(']', 1);
    if (close == std::string_view::npos) return std::nullopt;
    return Lower(Trim(t.substr(1, close - 1)));
}

std::optional<std::string> EntryKey(std::string_view text) {
    std::string_view t = Trim(text);
    if (t.empty() || t.front() == ';' || SectionHeader(text)) return std::nullopt;
    size_t eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return Lower(Trim(t.substr(0, eq)));
}

// The entries a save of this program may write, by section (lower case).
bool Owned(const std::string& section, const std::string& key) {
    static const char* const kBounds[] = {"top", "left", "width", "height"};
    static const char* const kForm1[] = {
        "idlemouseminutes.text", "edit1.text", "checkbox1.checked", "combobox1.text",
        "checkbox2.checked", "checkbox3.checked", "combobox2.text", "pwrfaildelay1.text",
        "checkbox4.checked", "quit1.checked", "prefs1.checked", "winloop1.checked",
        "powermonitor1.checked", "usetransparency1.checked", "lockon1.checked", "standby1.checked"};
    static const char* const kShade[] = {
        "scrollbar1.position", "radiobutton1.checked", "radiobutton2.checked",
        "radiobutton3.checked", "radiobutton4.checked", "quit1.checked", "tray1.checked",
        "trayonformclick1.checked"};
    if (section != "form1" && section != "transform1") return false;
    for (const char* k : kBounds)
        if (key == k) return true;
    if (section == "form1") {
        for (const char* k : kForm1)
            if (key == k) return true;
    } else {
        for (const char* k : kShade)
            if (key == k) return true;
    }
    return false;
}

std::string Shown(const std::string& s) {
    std::string out;
    for (unsigned char c : s.substr(0, 80)) {
        if (c >= 32 && c < 127) {
            out += char(c);
        } else {
            static const char* hex = "0123456789ABCDEF";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return s.size() > 80 ? out + "..." : out;
}

// Every line of `before` is in `after`, in order and byte for byte, except the program's own
// entries, which may have a new value; `after` adds only the program's own entries, and at the
// end its missing sections (with a blank line before them).
std::string CompareSave(const std::string& before, const std::string& after) {
    const std::vector<Line> old = SplitLines(before), now = SplitLines(after);
    if ((before.substr(0, 3) == "\xEF\xBB\xBF") != (after.substr(0, 3) == "\xEF\xBB\xBF"))
        return "the byte-order mark was not kept as it was";
    size_t j = 0;
    std::string section;
    auto sameEnding = [&](const Line& n, size_t oi) {
        return n.eol == old[oi].eol || (oi + 1 == old.size() && old[oi].eol.empty() && n.eol == "\r\n");
    };
    for (size_t i = 0; i < now.size(); ++i) {
        const Line& n = now[i];
        if (j < old.size() && n.text == old[j].text && sameEnding(n, j)) {
            if (auto h = SectionHeader(n.text)) section = *h;
            ++j;
            continue;
        }
        std::optional<std::string> key = EntryKey(n.text);
        if (key && Owned(section, *key)) {
            // The same key in place: its value was rewritten; otherwise a key was added.
            if (j < old.size() && EntryKey(old[j].text) == key && sameEnding(n, j)) ++j;
            continue;
        }
        if (j == old.size()) {
            auto h = SectionHeader(n.text);
            if (Trim(n.text).empty() || h == "form1" || h == "transform1") {
                if (h) section = *h;
                continue;
            }
        }
        return "saved line " + std::to_string(i + 1) + " \"" + Shown(n.text) + "\" is not line " +
               std::to_string(j + 1) + " of the file before \"" +
               (j < old.size() ? Shown(old[j].text) : std::string("(end)")) + "\"";
    }
    if (j != old.size())
        return "line " + std::to_string(j + 1) + " of the file before is gone: \"" + Shown(old[j].text) + "\"";
    return "";
}

// One run of the program: start (the restore), a few minutes of ticks, a power failure
// reported and over at once, the end (the save).
void Run(sim::SimSystem& sys, bool act) {
    test::SimProgram p(sys);
    if (act) {
        sys.Advance(59000 * 2);
        sys.acLine = 0;
        p.proc->PostPowerBroadcast();
        sys.acLine = 1;
        p.proc->PostPowerBroadcast();
    }
    p.End();
}

}  // namespace

std::string CheckSettingsFile(std::string_view bytes) {
    sim::SimSystem sys;
    const std::string before(bytes);
    sys.files.Put(kIni, before);
    Run(sys, true);
    std::optional<std::string> saved = sys.files.Get(kIni);
    if (!saved) return "the settings file is gone";
    if (std::string fault = CompareSave(before, *saved); !fault.empty()) return "first save: " + fault;
    if (!sys.boxes.empty()) return "a message box: " + sys.boxes[0].text;

    // A bound saved as 0 is not applied at the next start (the design's value stays), so
    // it may come back different; nothing else may.
    Run(sys, false);
    std::optional<std::string> again = sys.files.Get(kIni);
    if (!again) return "the settings file is gone after the second run";
    const std::vector<Line> a = SplitLines(*saved), b = SplitLines(*again);
    if (a.size() != b.size()) return "a run from the saved file changed it: " + CompareSave(*saved, *again);
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].text == b[i].text && a[i].eol == b[i].eol) continue;
        std::optional<std::string> key = EntryKey(a[i].text);
        bool zeroBound = key && (*key == "top" || *key == "left" || *key == "width" || *key == "height") &&
                         Trim(a[i].text.substr(a[i].text.find('=') + 1)) == "0" && EntryKey(b[i].text) == key;
        if (!zeroBound)
            return "a run from the saved file changed it: \"" + Shown(a[i].text) + "\" became \"" +
                   Shown(b[i].text) + "\"";
    }
    return "";
}

}  // namespace kes::fuzz
