// GnomeAcceleratorTest.cpp - the activation key as a GNOME shortcut's text, and whether another shortcut has it.
#include <gtest/gtest.h>

#include "platform/linux/wayland/GnomeAccelerator.h"

namespace {

using kes::lnx::gnome::AcceleratorOf;
using kes::lnx::gnome::ShellQuoted;
using kes::lnx::gnome::Taken;
using kes::plat::Modifiers;
namespace key = kes::plat::key;

TEST(GnomeAccelerator, KeysAndModifiers) {
    struct Case {
        Modifiers mods;
        uint8_t vk;
        const char* text;
    } cases[] = {
        {Modifiers::None, key::F(4), "F4"},
        {Modifiers::None, key::kF1, "F1"},
        {Modifiers::None, key::F(12), "F12"},
        {Modifiers::Ctrl, key::F(5), "<Control>F5"},
        {Modifiers::Shift | Modifiers::Ctrl | Modifiers::Alt, key::F(4), "<Shift><Control><Alt>F4"},
        {Modifiers::None, 'F', "f"},  // what typing "F" into the key's box gives on the way to F1
        {Modifiers::Alt, 'Z', "<Alt>z"},
        {Modifiers::None, '7', "7"},
        {Modifiers::Shift, key::kDelete, "<Shift>Delete"},
        {Modifiers::None, 0, ""},                    // no key
        {Modifiers::Ctrl, key::kCtrl, ""},           // a modifier alone
        {Modifiers::None, key::kSemicolon, ""},      // a key with no name here
    };
    for (const Case& c : cases) EXPECT_EQ(AcceleratorOf(c.mods, c.vk), c.text) << int(c.vk);
}

TEST(GnomeAccelerator, TakenOverOtherBindings) {
    struct Case {
        const char* accel;
        std::vector<std::string> bindings;
        bool taken;
    } cases[] = {
        {"F4", {"F4"}, true},
        {"F4", {"<Alt>F4"}, false},
        {"<Alt>F4", {"<Alt>F4"}, true},
        {"<Control><Alt>F4", {"<Primary><Alt>F4"}, true},  // mutter's spelling
        {"<Control>F5", {"<Ctrl>F5"}, true},                // gsd's
        {"<Shift><Control>F5", {"<Ctrl><Shift>F5"}, true},  // another order
        {"<Alt>z", {"<Mod1>Z"}, true},
        {"<Control>F5", {"<Control><Super>F5"}, false},
        {"f", {"F1", "<Super>f"}, false},
        {"F6", {"", "F5", "F6"}, true},
        {"F6", {}, false},
        {"", {""}, false},  // no key is never taken
    };
    for (const Case& c : cases) EXPECT_EQ(Taken(c.accel, c.bindings), c.taken) << c.accel;
}

TEST(GnomeAccelerator, ShellQuoting) {
    EXPECT_EQ(ShellQuoted("/usr/bin/kestrune"), "/usr/bin/kestrune");
    EXPECT_EQ(ShellQuoted("/home/a b/kestrune"), "'/home/a b/kestrune'");
    EXPECT_EQ(ShellQuoted("/tmp/it's/kestrune"), "'/tmp/it'\\''s/kestrune'");
    EXPECT_EQ(ShellQuoted("/x/$HOME;rm"), "'/x/$HOME;rm'");
}

}  // namespace
