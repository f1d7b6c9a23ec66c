// GnomeShortcut.cpp - Kestrune's own custom shortcut in GNOME's settings, through GIO's GSettings.
#include "platform/linux/wayland/GnomeShortcut.h"

// Before Qt's headers, whose `signals` macro would rewrite a member of GIO's.
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/linux/wayland/GnomeAccelerator.h"

namespace kes::lnx::gnome {

namespace {

constexpr const char* kMediaKeys = "org.gnome.settings-daemon.plugins.media-keys";
constexpr const char* kCustom = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";
constexpr const char* kOwnPath = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/kestrune/";
constexpr const char* kName = "Kestrune: start the saver";
// GNOME's own keys: the window manager's, the shell's and gsd's (whose custom list is paths, not keys).
constexpr const char* kGnomeSchemas[] = {"org.gnome.desktop.wm.keybindings", "org.gnome.mutter.keybindings",
                                         "org.gnome.mutter.wayland.keybindings", "org.gnome.shell.keybindings",
                                         kMediaKeys};

struct Unref {
    void operator()(gpointer p) const { g_object_unref(p); }
    void operator()(GSettingsSchema* s) const { g_settings_schema_unref(s); }
    void operator()(GSettingsSchemaKey* k) const { g_settings_schema_key_unref(k); }
    void operator()(GVariant* v) const { g_variant_unref(v); }
    void operator()(gchar** v) const { g_strfreev(v); }
    void operator()(gchar* s) const { g_free(s); }
};
template <typename T>
using Owned = std::unique_ptr<T, Unref>;

Owned<GSettingsSchema> Schema(const char* id) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();  // not ours
    return Owned<GSettingsSchema>(source ? g_settings_schema_source_lookup(source, id, TRUE) : nullptr);
}

// GSettings aborts on a malformed path: only "/a/b/" forms are opened.
bool SoundPath(const std::string& p) {
    return p.size() > 1 && p.front() == '/' && p.back() == '/' && p.find("//") == std::string::npos;
}

// GSettings aborts on a fixed schema given a path and a relocatable one given none: each is opened its way.
Owned<GSettings> Settings(const char* id, const char* path = nullptr) {
    Owned<GSettingsSchema> schema = Schema(id);
    if (!schema || (g_settings_schema_get_path(schema.get()) != nullptr) == (path != nullptr)) return nullptr;
    return Owned<GSettings>(g_settings_new_full(schema.get(), nullptr, path));
}

std::string String(GSettings* s, const char* key) {
    Owned<gchar> v(g_settings_get_string(s, key));
    return v ? v.get() : "";
}

std::vector<std::string> Strings(GSettings* s, const char* key) {
    Owned<gchar*> v(g_settings_get_strv(s, key));
    std::vector<std::string> out;
    for (gchar** p = v.get(); p && *p; ++p) out.emplace_back(*p);
    return out;
}

// Every key binding of a schema: its string and string-list keys.
void BindingsOf(const char* id, std::vector<std::pair<std::string, std::string>>& out) {
    Owned<GSettingsSchema> schema = Schema(id);
    if (!schema || !g_settings_schema_get_path(schema.get())) return;
    Owned<GSettings> settings(g_settings_new_full(schema.get(), nullptr, nullptr));
    Owned<gchar*> keys(g_settings_schema_list_keys(schema.get()));
    for (gchar** k = keys.get(); k && *k; ++k) {
        if (std::strcmp(*k, "custom-keybindings") == 0) continue;
        Owned<GVariant> value(g_settings_get_value(settings.get(), *k));
        std::string where = std::string("GNOME's own ") + id + " " + *k;
        if (g_variant_is_of_type(value.get(), G_VARIANT_TYPE_STRING_ARRAY)) {
            for (const std::string& b : Strings(settings.get(), *k)) out.emplace_back(b, where);
        } else if (g_variant_is_of_type(value.get(), G_VARIANT_TYPE_STRING)) {
            out.emplace_back(g_variant_get_string(value.get(), nullptr), where);
        }
    }
}

bool GnomeSession() {
    if (const char* d = std::getenv("XDG_CURRENT_DESKTOP")) {
        std::string desktops = std::string(":") + d + ":";
        std::transform(desktops.begin(), desktops.end(), desktops.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        if (desktops.find(":GNOME:") != std::string::npos) return true;
    }
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    return bus && bus->isServiceRegistered(QStringLiteral("org.gnome.Shell"));
}

// The command names this very program, so that a build run from its folder is the one started.
std::string Command() {
    std::error_code e;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", e);
    return (e ? std::string("kestrune") : ShellQuoted(self.string())) + " --saver-now";
}

bool SetString(GSettings* s, const char* key, const std::string& value) {
    return String(s, key) == value || g_settings_set_string(s, key, value.c_str());
}

}  // namespace

std::unique_ptr<Shortcut> Shortcut::Open() {
    if (!GnomeSession() || !Settings(kMediaKeys) || !Settings(kCustom, kOwnPath)) return nullptr;
    Owned<GSettingsBackend> backend(g_settings_backend_get_default());
    const char* kind = G_OBJECT_TYPE_NAME(backend.get());
    if (std::strcmp(kind, "GMemorySettingsBackend") == 0 || std::strcmp(kind, "GNullSettingsBackend") == 0) {
        std::fprintf(stderr, "kestrune: GNOME's settings are not kept on this machine (no dconf): the activation key "
                             "cannot be made a shortcut; bind a key to `kestrune --saver-now` in GNOME's Settings\n");
        return nullptr;
    }
    return std::unique_ptr<Shortcut>(new Shortcut);
}

void Shortcut::SayOnce(const std::string& line) {
    if (told_.insert(line).second) std::fprintf(stderr, "kestrune: %s\n", line.c_str());
}

bool Shortcut::Bind(plat::Modifiers mods, uint8_t vk) {
    std::string accel = AcceleratorOf(mods, vk);
    bool usable = true;
    if (vk != 0 && accel.empty()) {
        char code[8];
        std::snprintf(code, sizeof code, "0x%02X", vk);
        SayOnce(std::string("the activation key ") + code + " has no name in GNOME's shortcuts: it is not taken");
        usable = false;
    }

    Owned<GSettings> media = Settings(kMediaKeys);
    std::vector<std::string> list = Strings(media.get(), "custom-keybindings");
    bool listed = std::find(list.begin(), list.end(), kOwnPath) != list.end();
    if (usable && !accel.empty()) {
        std::vector<std::pair<std::string, std::string>> others;  // binding, whose
        for (const std::string& path : list) {
            if (path == kOwnPath || !SoundPath(path)) continue;
            Owned<GSettings> custom = Settings(kCustom, path.c_str());
            if (!custom) continue;
            others.emplace_back(String(custom.get(), "binding"), "the shortcut \"" + String(custom.get(), "name") + "\"");
        }
        for (const char* id : kGnomeSchemas) BindingsOf(id, others);
        for (const auto& [binding, whose] : others)
            if (Taken(accel, {binding})) {
                SayOnce("the activation key " + accel + " is already " + whose + " in GNOME: Kestrune leaves it there");
                usable = false;
                break;
            }
    }
    accel_ = usable ? accel : "";
    if (!listed && accel_.empty()) return usable;  // nothing of ours to make or to empty

    Owned<GSettings> own = Settings(kCustom, kOwnPath);
    bool written = SetString(own.get(), "name", kName) && SetString(own.get(), "command", Command()) &&
                   SetString(own.get(), "binding", accel_);
    if (written && !listed) {
        list.push_back(kOwnPath);
        std::vector<const gchar*> paths;
        for (const std::string& p : list) paths.push_back(p.c_str());
        paths.push_back(nullptr);
        written = g_settings_set_strv(media.get(), "custom-keybindings", paths.data());
    }
    g_settings_sync();
    if (!written) {
        SayOnce("GNOME's custom shortcuts cannot be written here (locked or read-only): the activation key is not "
                "a shortcut; bind a key to `kestrune --saver-now` in GNOME's Settings");
        accel_.clear();
        return false;
    }
    return usable;
}

}  // namespace kes::lnx::gnome
