#!/usr/bin/python3
# mutter_input.py - the keyboard of the mutter scenarios: one org.gnome.Mutter.RemoteDesktop session for the run.
#
#   mutter_input.py input   reads "key|down|up KEYSYM" lines from stdin, answers "ok" (or "error ...") for each,
#                           as kes_wltool input does on the other compositors
# The session lives as long as this bus connection, and mutter drops its first key: one is sent before "ready".
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

# The few keys the scenarios press (X keysyms).
KEYSYMS = {"Shift_L": 0xFFE1, "Control_L": 0xFFE3, "Alt_L": 0xFFE9, "Escape": 0xFF1B, "space": 0x20,
           "Return": 0xFF0D, "Tab": 0xFF09, "F4": 0xFFC1}


def call(bus, path, iface, method, args=None, reply=None):
    return bus.call_sync("org.gnome.Mutter.RemoteDesktop", path, iface, method, args,
                         GLib.VariantType(reply) if reply else None, Gio.DBusCallFlags.NONE, 5000, None)


def main():
    if sys.argv[1:] != ["input"]:
        print("usage: mutter_input.py input", file=sys.stderr)
        return 2
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    session = call(bus, "/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop", "CreateSession",
                   reply="(o)").unpack()[0]
    iface = "org.gnome.Mutter.RemoteDesktop.Session"
    call(bus, session, iface, "Start")

    def send(sym, down):
        call(bus, session, iface, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (sym, down)))

    send(KEYSYMS["Shift_L"], True)
    send(KEYSYMS["Shift_L"], False)
    print("ready", flush=True)
    for line in sys.stdin:
        words = line.split()
        try:
            if len(words) != 2 or words[0] not in ("key", "down", "up") or words[1] not in KEYSYMS:
                raise ValueError("cannot read: " + line.strip())
            sym = KEYSYMS[words[1]]
            if words[0] in ("key", "down"):
                send(sym, True)
            if words[0] in ("key", "up"):
                send(sym, False)
            print("ok", flush=True)
        except (ValueError, GLib.Error) as e:
            print("error", e, flush=True)
    call(bus, session, iface, "Stop")
    return 0


if __name__ == "__main__":
    sys.exit(main())
