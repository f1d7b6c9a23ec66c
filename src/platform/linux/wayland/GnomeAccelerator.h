// GnomeAccelerator.h - the program's keys as GNOME writes its shortcuts ("<Shift><Control>F4"), and whether one is
// already a binding of another shortcut. No GLib here: only the texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace kes::lnx::gnome {

// The accelerator of a key code with modifiers; empty when the key has no name GNOME would read.
std::string AcceleratorOf(plat::Modifiers mods, uint8_t vk);

// Whether `accel` is the same key and modifiers as one of `bindings` (GTK accelerator texts, spelt as any of
// GNOME's schemas spell them: "<Ctrl>", "<Primary>", "<Control>" alike, key names in either case). Empty
// bindings are no key.
bool Taken(const std::string& accel, const std::vector<std::string>& bindings);

// The text as a shell-like command line reads it back as one word (quoted only when it has to be).
std::string ShellQuoted(const std::string& word);

}  // namespace kes::lnx::gnome
