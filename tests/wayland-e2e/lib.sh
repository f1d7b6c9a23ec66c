# lib.sh - what only the Wayland end-to-end scenarios need: the session they run in (headless sway with waybar's
# tray, KWin, mutter, GNOME Shell or bare weston, from tests/wayland.sh), kestrune run as the session's user, sway's
# windows, the tray item, dbusmock stand-ins and GNOME Shell's input and pictures. The rest (waits, the scenario's
# start and its artefacts, dt_start, dt_pass) is the shared harness, tests/desktop.sh.
#
# A scenario sources this file, calls `dt_scenario "$@"` (its argument: the kestrune binary, build/linux/kestrune
# by default), drives the program and ends with `dt_pass`; WE_COMPOSITOR=weston set before it starts bare weston
# instead of sway, WE_COMPOSITOR=kwin KWin (WE_LOCKER: its screen locker's settings), WE_COMPOSITOR=mutter
# headless mutter, WE_COMPOSITOR=gnome-shell headless GNOME Shell (WE_EXTENSIONS: the extensions it runs;
# WL_MONITORS: its virtual monitors, "1024x768" unless set). F4 is bound in sway to `kestrune --saver-now`, as a
# user binds it. The test hooks are the Linux suite's: KESTRUNE_TIME_SCALE and KESTRUNE_TRACE.
set -uo pipefail

WE_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$WE_HERE/../desktop.sh"
source "$WE_HERE/../wayland.sh"

DT_SUITE=wayland DT_SUITE_LIMIT=100
DT_SUITE_PROGRAM=dt_native_program DT_SUITE_DESKTOP=we_desktop DT_SUITE_READY=we_ready

# we_desktop: the session, and kestrune to run in it as its user. No system settings folder: a kestrune package
# installed on the machine changes no first run here.
we_desktop() {
    # The session's user runs copies: the build folder may be out of its reach.
    wl_install "$DT_PROGRAM" "$DT_BUILD/kes_wltool"
    DT_PROGRAM=$WL_DIR/bin/kestrune WE_TOOL=$WL_DIR/bin/kes_wltool
    if [ "${WE_COMPOSITOR:-sway}" = weston ]; then
        wl_start_bare
    elif [ "${WE_COMPOSITOR:-sway}" = kwin ]; then
        wl_start_kwin "${WE_LOCKER[@]}"
    elif [ "${WE_COMPOSITOR:-sway}" = mutter ]; then
        wl_start_mutter
    elif [ "${WE_COMPOSITOR:-sway}" = gnome-shell ]; then
        wl_start_gnome_shell "${WE_EXTENSIONS[@]}"
    else
        wl_start_session "bindsym F4 exec $DT_PROGRAM --saver-now"
    fi
    DT_INI=$XDG_CONFIG_HOME/kestrune/kestrune.ini
    DT_KES_PREFIX=("${WL_AS[@]}" env KESTRUNE_TRACE=1 XDG_CONFIG_DIRS="$WL_DIR/xdg")
    DT_KES_CWD=$WL_DIR/work
    # The marker saver where the session's user can run it and write its runs.
    DT_SAVER_DIR=$WL_DIR
    [ "$(id -u)" -ne 0 ] || DT_SAVER_OWNER=$WL_UID:$WL_GID
    DT_SUITE_SHOT=we_screen_shot
}

# we_screen_shot FILE: the session's screen, where the compositor lets a client take it (sway through grim, GNOME
# Shell through its Screenshot call); bounded, since it is taken at a failure, when the compositor may be stuck.
we_screen_shot() {
    case ${WE_COMPOSITOR:-sway} in
    sway) timeout 5 "${WL_AS[@]}" grim -s 1 - >"$1" ;;
    gnome-shell)
        timeout 5 "${WL_AS[@]}" gdbus call --session -d org.gnome.Shell -o /org/gnome/Shell/Screenshot \
            -m org.gnome.Shell.Screenshot.Screenshot false false "$WL_DIR/shot.png" >/dev/null &&
            mv "$WL_DIR/shot.png" "$1"
        ;;
    *) return 1 ;;
    esac
}

# After each start: kestrune has taken the session.
we_ready() {
    dt_wait 15 "kestrune to take the session" grep -q "still ticks from" "$DT_KES_LOG"
    # Its activation key is held a moment later, as its window is made: only then does a key reach it.
    dt_wait 10 "kestrune's activation key" grep -q "wayland: hotkey saver" "$DT_KES_LOG"
}

# we_quit: kestrune ends as at the end of the session (SIGTERM), saving its settings.
we_quit() {
    kill -TERM "$DT_KES"
    dt_wait 10 "kestrune to end" dt_gone "$DT_KES"
}

# we_ini_has LINE: the settings file holds the line (the file has CRLF line ends).
we_ini_has() { [ -f "$DT_INI" ] && tr -d '\r' <"$DT_INI" | grep -qx "$1"; }

# A kestrune window on sway's tree: "width height fullscreen" lines of the visible ones.
we_windows() {
    swaymsg -t get_tree 2>/dev/null | python3 -c '
import json, sys
def walk(n):
    if n.get("pid") and n.get("visible") and (n.get("app_id") or "").startswith("kestrune"):
        r = n["rect"]
        print(r["width"], r["height"], n.get("fullscreen_mode", 0))
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))'
}

# The windows' positions too: "x y width height fullscreen" lines.
we_frames() {
    swaymsg -t get_tree 2>/dev/null | python3 -c '
import json, sys
def walk(n):
    if n.get("pid") and n.get("visible") and (n.get("app_id") or "").startswith("kestrune"):
        r = n["rect"]
        print(r["x"], r["y"], r["width"], r["height"], n.get("fullscreen_mode", 0))
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))'
}

# we_settings TEXT: the settings file kestrune starts from (printf's format: \n for line ends).
we_settings() {
    # shellcheck disable=SC2059  # the text is the format
    printf "$1" >"$DT_INI"
    [ "$(id -u)" -ne 0 ] || chown "$WL_UID:$WL_GID" "$DT_INI"
}

# The tray item's bus name (the watcher lists it), in WE_ITEM.
we_item() {
    local item
    item=$(wl_tray_items | grep /StatusNotifierItem | head -1) || return 1
    WE_ITEM=${item%%/*}
    WE_ITEM=${WE_ITEM%@}  # GNOME's AppIndicator extension lists "name@/path"
    [ -n "$WE_ITEM" ]
}
# we_sni METHOD ARGS...: calls the item as the tray host does.
we_sni() {
    local m=$1
    shift
    "${WL_AS[@]}" gdbus call --session -d "$WE_ITEM" -o /StatusNotifierItem -m "org.kde.StatusNotifierItem.$m" "$@" >/dev/null
}
# A checksum of the picture the tray shows.
we_icon_sum() {
    "${WL_AS[@]}" gdbus call --session -d "$WE_ITEM" -o /StatusNotifierItem \
        -m org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem IconPixmap 2>/dev/null | md5sum
}

# we_menu INDEX: the tray menu, opened as the bar does on a right click, and its entry INDEX (0 the top one)
# clicked with the seat's pointer.
we_menu() {
    we_sni ContextMenu 1000 10
    dt_wait 5 "the tray menu" we_menu_frame
    local x y w h
    read -r x y w h _ <<<"$WE_MENU"
    # Entries are 22 pixels high (Qt's Fusion style at this font).
    wl_click $((x + w / 2)) $((y + 22 * $1 + 12))
}
# The menu: a small floating window, "x y width height" in WE_MENU.
we_menu_frame() {
    WE_MENU=$(we_frames | awk '$3 < 300 && $4 > 100 && $4 < 300' | head -1)
    [ -n "$WE_MENU" ]
}

# we_mock NAME PATH [LOG] [INTERFACE]: a python3-dbusmock stand-in owning NAME on the session bus with the object
# PATH (its interface INTERFACE, else NAME too), as the session's user; every call is logged in LOG (DT_ART/NAME.log).
we_mock() {
    local log=${3:-$DT_ART/$1.log}
    dt_bg "$log" "${WL_AS[@]}" /usr/bin/python3 -m dbusmock --session "$1" "$2" "${4:-$1}"
    dt_wait 10 "the stand-in $1" eval "\"\${WL_AS[@]}\" gdbus introspect --session -d $1 -o $2 >/dev/null 2>&1"
}
# we_mock_method NAME PATH METHOD IN OUT CODE: gives the stand-in a method (dbusmock's AddMethod).
we_mock_method() {
    "${WL_AS[@]}" gdbus call --session -d "$1" -o "$2" -m org.freedesktop.DBus.Mock.AddMethod "" "$3" "$4" "$5" "$6" \
        >/dev/null || dt_fail "cannot give $1 the method $3"
}

# we_keys_then_still_ticks: with IdleMouseMinutes=2 and KESTRUNE_TIME_SCALE=20, keys for five ticks (a tick every
# 2.95 s) keep the saver off; once they stop, the second still tick after the last key starts it (5.9 s at least).
we_keys_then_still_ticks() {
    local end last
    end=$(($(dt_ms) + 15000))
    while [ "$(dt_ms)" -lt "$end" ]; do
        wl_key Shift_L
        last=$(dt_ms)
        sleep 0.5
        [ "$(dt_saver_runs)" -eq 0 ] || dt_fail "the saver ran while keys came"
    done
    dt_log "keys stopped"
    dt_wait 15 "the saver after two still ticks" eval '[ "$(dt_saver_runs)" -ge 1 ]'
    [ "$(dt_ms)" -gt $((last + 5500)) ] || dt_fail "the saver ran before two still ticks"
}

# ---- GNOME Shell (WE_COMPOSITOR=gnome-shell) ----

# we_shell_click X Y [BUTTON]: the pointer to X,Y and a click (1 left, 3 right) from a Clutter virtual pointer of the
# shell's, made at the first call (its first event is lost: a throwaway move comes
# first). Windows that a click would close are closed by keys instead: this mutter may abort on such a click.
we_shell_click() {
    if [ -z "${WE_POINTER:-}" ]; then
        wl_shell_eval "const C = imports.gi.Clutter, G = imports.gi.GLib;
            global._kesPointer = C.get_default_backend().get_default_seat()
                .create_virtual_device(C.InputDeviceType.POINTER_DEVICE);
            global._kesPointer.notify_absolute_motion(G.get_monotonic_time(), 1, 1); 1" >/dev/null ||
            dt_fail "no virtual pointer in the shell"
        WE_POINTER=1
        sleep 0.3
    fi
    wl_shell_eval "const C = imports.gi.Clutter, G = imports.gi.GLib, p = global._kesPointer;
        p.notify_absolute_motion(G.get_monotonic_time(), $1, $2);
        p.notify_button(G.get_monotonic_time(), ${3:-1}, C.ButtonState.PRESSED);
        p.notify_button(G.get_monotonic_time(), ${3:-1}, C.ButtonState.RELEASED); 1" >/dev/null ||
        dt_fail "the shell's pointer could not click at $1,$2"
}
# we_shell_key KEYSYM...: each key (its X keysym value: 0xffc1 is F4) pressed and released on a Clutter virtual
# keyboard of the shell's, made at the first call (its first event is lost: a throwaway Shift comes first).
we_shell_key() {
    local press="const C = imports.gi.Clutter, G = imports.gi.GLib, k = global._kesKeyboard;
        const tap = v => { k.notify_keyval(G.get_monotonic_time(), v, C.KeyState.PRESSED);
                           k.notify_keyval(G.get_monotonic_time(), v, C.KeyState.RELEASED); };"
    if [ -z "${WE_KEYBOARD:-}" ]; then
        wl_shell_eval "global._kesKeyboard = imports.gi.Clutter.get_default_backend().get_default_seat()
            .create_virtual_device(imports.gi.Clutter.InputDeviceType.KEYBOARD_DEVICE);
            $press tap(0xffe1); 1" >/dev/null || dt_fail "no virtual keyboard in the shell"
        WE_KEYBOARD=1
        sleep 0.3
    fi
    local key
    for key in "$@"; do
        wl_shell_eval "$press tap($key); 1" >/dev/null || dt_fail "the shell's keyboard could not send $key"
        sleep 0.2
    done
}
# we_shell_close TITLE: the window manager's close of that window, as Alt+F4 or its close button ask for it (a
# window that has the keyboard; this one may not, shown from a notification).
we_shell_close() {
    wl_shell_eval "global.get_window_actors().map(a => a.meta_window).find(w => w.get_title() == '$1')
        .delete(global.get_current_time()); 1" >/dev/null || dt_fail "no window $1 to close"
}
# we_shell_shot NAME: a screenshot of the whole screen, from the shell, in DT_ART/NAME.png.
we_shell_shot() {
    local shot=$WL_DIR/$1.png
    "${WL_AS[@]}" gdbus call --session -d org.gnome.Shell -o /org/gnome/Shell/Screenshot \
        -m org.gnome.Shell.Screenshot.Screenshot false false "$shot" >/dev/null && cp "$shot" "$DT_ART/$1.png"
}
# The AppIndicator extension's button of Kestrune's item in the top bar (JS).
WE_INDICATOR="Object.entries(Main.panel.statusArea)
    .find(([k]) => k.startsWith('appindicator-') && k.includes('/StatusNotifierItem'))[1]"
# we_indicator_at: the centre of that button, "x y".
we_indicator_at() {
    wl_shell_eval "const b = $WE_INDICATOR; const [x, y] = b.get_transformed_position();
        \`\${Math.round(x + b.width / 2)} \${Math.round(y + b.height / 2)}\`" | tr -d '"'
}
# we_indicator_menu: the captions of the menu the extension shows, one a line, when it is open.
we_indicator_menu() {
    wl_shell_eval "const b = $WE_INDICATOR;
        b.menu.isOpen ? b.menu._getMenuItems().map(i => i.label ? i.label.text : '-').join('|') : ''" |
        tr -d '"' | tr '|' '\n'
}
# we_indicator_item CAPTION: the centre of that entry of the open menu, "x y".
we_indicator_item() {
    wl_shell_eval "const i = $WE_INDICATOR.menu._getMenuItems().find(i => i.label && i.label.text == '$1');
        const [x, y] = i.get_transformed_position();
        \`\${Math.round(x + i.width / 2)} \${Math.round(y + i.height / 2)}\`" | tr -d '"'
}
# we_shell_windows: the titles of the windows the shell shows, one a line.
we_shell_windows() {
    wl_shell_eval "global.get_window_actors().map(a => a.meta_window)
        .filter(w => !w.minimized && w.showing_on_its_workspace()).map(w => w.get_title()).join('|')" |
        tr -d '"' | tr '|' '\n'
}
