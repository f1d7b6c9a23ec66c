# wayland.sh - the Wayland desktop for the end-to-end tests, beside desktop.sh's X11 one: headless sway with
# waybar's tray, a private session bus and one virtual keyboard and pointer that live as long as the run; KWin
# on a virtual output; mutter or GNOME Shell headless; or bare headless weston.
#
# sway refuses to run as root, so when the tests run as root the whole session (bus, compositor, bar and the
# programs under test) runs as the unprivileged user kestrune-e2e (scripts/setup.sh makes it; the bus needs a
# user the system knows). Needs desktop.sh sourced first (dt_begin, dt_bg, dt_wait); DT_ART must be set (the
# logs go there).

WL_UID=$(id -u) WL_GID=$(id -g)
if [ "$WL_UID" -eq 0 ]; then
    WL_UID=$(id -u kestrune-e2e 2>/dev/null) || { echo "FAIL: no user kestrune-e2e (run scripts/setup.sh)" >&2; exit 1; }
    WL_GID=$(id -g kestrune-e2e)
fi

# "${WL_AS[@]}" COMMAND...: runs COMMAND as the session's user (as is, when not root). A prefix, not a
# function, so that a background command's pid is the program's own.
WL_AS=()
[ "$(id -u)" -ne 0 ] || WL_AS=(setpriv --reuid="$WL_UID" --regid="$WL_GID" --clear-groups --)

# wl_make_home: the session's folder WL_DIR, the user's own, in TMPDIR: the checkout may lie where the user
# cannot go. At the end its files (not the sockets, not the programs) are kept in DT_ART/session.
wl_make_home() {
    [ -z "${WL_DIR:-}" ] || return 0
    WL_DIR=$(mktemp -d "${TMPDIR:-/tmp}/kes-wayland.XXXXXX")
    chmod 755 "$WL_DIR"
    mkdir -p "$WL_DIR/run" "$WL_DIR/home" "$WL_DIR/cfg/kestrune" "$WL_DIR/work" "$WL_DIR/bin"
    chmod 700 "$WL_DIR/run"
    [ "$(id -u)" -ne 0 ] || chown -R "$WL_UID:$WL_GID" "$WL_DIR"
    DT_FINAL_HOOKS+=(wl_keep_home)
}
wl_keep_home() {
    mkdir -p "$DT_ART/session"
    tar -C "$WL_DIR" --exclude=./run --exclude=./bin -cf - . 2>/dev/null | tar -C "$DT_ART/session" -xf - 2>/dev/null
    rm -rf "$WL_DIR"
}

# wl_install FILE...: copies programs into the session's bin folder, where its user can run them.
wl_install() {
    wl_make_home
    cp "$@" "$WL_DIR/bin/"
    [ "$(id -u)" -ne 0 ] || chown -R "$WL_UID:$WL_GID" "$WL_DIR/bin"
}

# wl_start_bus: the session's variables (XDG_RUNTIME_DIR, HOME, XDG_CONFIG_HOME) and a private session bus of the
# session's user, as a desktop's is (DBUS_SESSION_BUS_ADDRESS).
wl_start_bus() {
    wl_make_home
    unset DISPLAY WAYLAND_DISPLAY SWAYSOCK
    export XDG_RUNTIME_DIR=$WL_DIR/run HOME=$WL_DIR/home XDG_CONFIG_HOME=$WL_DIR/cfg XDG_SESSION_TYPE=wayland
    "${WL_AS[@]}" dbus-daemon --session --nofork --print-address=3 3>"$WL_DIR/bus" >"$(dt_logfile dbus.log)" 2>&1 &
    dt_track $!
    dt_wait 10 "the session bus" test -s "$WL_DIR/bus"
    DBUS_SESSION_BUS_ADDRESS=$(head -1 "$WL_DIR/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# wl_await_socket PID NAME: waits for the compositor's Wayland socket; WAYLAND_DISPLAY exported.
wl_await_socket() {
    WL_COMPOSITOR_PID=$1
    wl_socket() {
        dt_alive "$WL_COMPOSITOR_PID" || dt_fail "the compositor did not start (see its log in $DT_ART)"
        local s
        for s in "$XDG_RUNTIME_DIR"/wayland-[0-9]; do [ -S "$s" ] && WAYLAND_DISPLAY=${s##*/} && return 0; done
        return 1
    }
    dt_wait 20 "$2's Wayland socket" wl_socket
    export WAYLAND_DISPLAY
}

# wl_start_session [SWAY CONFIG LINES...]: the bus and sway on one 1024x768 headless output (SWAYSOCK exported).
# Extra lines go into sway's configuration (key bindings).
wl_start_session() {
    wl_start_bus
    export XDG_CURRENT_DESKTOP=sway
    {
        echo "output HEADLESS-1 resolution 1024x768 position 0,0"
        echo "default_border none"
        echo "default_floating_border none"
        printf '%s\n' "$@"
    } >"$WL_DIR/sway.conf"
    dt_bg "$(dt_logfile sway.log)" "${WL_AS[@]}" env WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_RENDERER=pixman sway -d -c "$WL_DIR/sway.conf"
    wl_await_socket "$DT_LAST_PID" sway
    wl_ipc() {
        local s
        for s in "$XDG_RUNTIME_DIR"/sway-ipc.*.sock; do [ -S "$s" ] && SWAYSOCK=$s && return 0; done
        return 1
    }
    dt_wait 10 "sway's IPC socket" wl_ipc
    export SWAYSOCK
    dt_wait 10 "sway to answer" eval 'swaymsg -t get_outputs >/dev/null 2>&1'
    dt_log "sway on $WAYLAND_DISPLAY"
}

# wl_start_bare: the bus and weston, headless: a compositor with none of the protocols beyond the core ones (no
# idle notices, no inhibitor, no layers, no virtual keyboard, no seat).
wl_start_bare() {
    wl_start_bus
    export XDG_CURRENT_DESKTOP=weston
    dt_bg "$(dt_logfile weston.log)" "${WL_AS[@]}" weston --backend=headless-backend.so --use-pixman \
        --width=1024 --height=768 --idle-time=0
    wl_await_socket "$DT_LAST_PID" weston
    dt_log "weston on $WAYLAND_DISPLAY"
}

# wl_start_kwin [KSCREENLOCKER LINES...]: the bus and KWin on a 1024x768 virtual output (with its screen locker,
# org.freedesktop.ScreenSaver, and kglobalaccel). The installed kwin_wayland carries a file capability this
# sandbox does not grant, so a copy runs. Extra lines go into kscreenlockerrc's [Daemon] section.
wl_start_kwin() {
    wl_start_bus
    export XDG_CURRENT_DESKTOP=KDE
    mkdir -p "$XDG_CONFIG_HOME"
    { echo "[Daemon]"; printf '%s\n' "$@"; } >"$XDG_CONFIG_HOME/kscreenlockerrc"
    cp /usr/bin/kwin_wayland "$WL_DIR/kwin_wayland"
    [ "$(id -u)" -ne 0 ] || chown -R "$WL_UID:$WL_GID" "$XDG_CONFIG_HOME" "$WL_DIR/kwin_wayland"
    dt_bg "$(dt_logfile kwin.log)" "${WL_AS[@]}" env KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
        "$WL_DIR/kwin_wayland" --virtual --width 1024 --height 768 --socket wayland-1
    wl_await_socket "$DT_LAST_PID" KWin
    dt_wait 20 "KWin's screen locker and shortcuts" eval \
        '"${WL_AS[@]}" gdbus call --session -d org.freedesktop.ScreenSaver -o /ScreenSaver -m org.freedesktop.ScreenSaver.GetActive >/dev/null 2>&1 && "${WL_AS[@]}" gdbus introspect --session -d org.kde.kglobalaccel -o /kglobalaccel >/dev/null 2>&1'
    dt_log "KWin on $WAYLAND_DISPLAY"
}
# wl_start_mutter: the bus and mutter (GNOME's compositor, headless) on a 1024x768 virtual monitor, with its
# org.gnome.Mutter.IdleMonitor and RemoteDesktop on the bus; no gnome-session, so no screen-saver service.
wl_start_mutter() {
    wl_start_bus
    export XDG_CURRENT_DESKTOP=GNOME
    dt_bg "$(dt_logfile mutter.log)" "${WL_AS[@]}" mutter --headless --wayland --no-x11 \
        --virtual-monitor 1024x768 --sm-disable
    wl_await_socket "$DT_LAST_PID" mutter
    dt_wait 20 "mutter's IdleMonitor and RemoteDesktop" eval \
        '"${WL_AS[@]}" gdbus introspect --session -d org.gnome.Mutter.IdleMonitor -o /org/gnome/Mutter/IdleMonitor/Core >/dev/null 2>&1 && "${WL_AS[@]}" gdbus introspect --session -d org.gnome.Mutter.RemoteDesktop -o /org/gnome/Mutter/RemoteDesktop >/dev/null 2>&1'
    dt_log "mutter on $WAYLAND_DISPLAY"
}
# wl_start_gnome_shell [EXTENSION...]: the bus and GNOME Shell 43, headless, on a 1024x768 virtual monitor (or those
# WL_MONITORS names, "WxH WxH", left to right), with
# the extensions named enabled, and a test one that turns on the shell's unsafe mode so that org.gnome.Shell.Eval
# and its Screenshot answer (wl_shell_eval). The shell wants a login manager on the system bus: a private one with
# python3-dbusmock's logind.
wl_start_gnome_shell() {
    wl_start_bus
    export XDG_CURRENT_DESKTOP=GNOME
    "${WL_AS[@]}" dbus-daemon --config-file=/usr/share/dbus-1/session.conf --address="unix:path=$WL_DIR/run/system" \
        --nofork --print-address=3 3>"$WL_DIR/system-bus" >"$(dt_logfile system-dbus.log)" 2>&1 &
    dt_track $!
    dt_wait 10 "the system bus" test -s "$WL_DIR/system-bus"
    DBUS_SYSTEM_BUS_ADDRESS=$(head -1 "$WL_DIR/system-bus")
    export DBUS_SYSTEM_BUS_ADDRESS
    dt_bg "$(dt_logfile logind.log)" "${WL_AS[@]}" /usr/bin/python3 -m dbusmock --system --template logind
    dt_wait 10 "the stand-in logind" eval \
        '"${WL_AS[@]}" gdbus introspect --system -d org.freedesktop.login1 -o /org/freedesktop/login1 >/dev/null 2>&1'
    local ext=$HOME/.local/share/gnome-shell/extensions/unsafe@test list="'unsafe@test'" e
    mkdir -p "$ext"
    printf 'function init() {}\nfunction enable() { global.context.unsafe_mode = true; }\nfunction disable() {}\n' \
        >"$ext/extension.js"
    printf '{ "uuid": "unsafe@test", "name": "unsafe", "description": "tests", "shell-version": ["43"] }\n' \
        >"$ext/metadata.json"
    [ "$(id -u)" -ne 0 ] || chown -R "$WL_UID:$WL_GID" "$HOME/.local"
    for e in "$@"; do list+=", '$e'"; done
    "${WL_AS[@]}" gsettings set org.gnome.shell enabled-extensions "[$list]" || dt_fail "cannot enable the extensions"
    local monitors=() m
    for m in ${WL_MONITORS:-1024x768}; do monitors+=(--virtual-monitor "$m"); done
    dt_bg "$(dt_logfile gnome-shell.log)" "${WL_AS[@]}" gnome-shell --headless --wayland "${monitors[@]}"
    wl_await_socket "$DT_LAST_PID" "GNOME Shell"
    dt_wait 20 "GNOME Shell's Eval" eval 'wl_shell_eval "global.context.unsafe_mode" >/dev/null'
    dt_wait 20 "GNOME Shell's start" eval '[ "$(wl_shell_eval "Main.layoutManager._startingUp")" = false ]'
    # Out of the overview it starts in, and without the notice of its unsafe mode.
    wl_shell_eval "Main.overview.hide(); Main.messageTray.getSources().forEach(s => s.destroy()); 1" >/dev/null
    dt_wait 5 "the overview to go" eval '[ "$(wl_shell_eval "Main.overview.visible")" = false ]'
    dt_log "GNOME Shell on $WAYLAND_DISPLAY"
}
# wl_shell_eval JS: the value of the script in GNOME Shell, as JSON; fails when it throws.
wl_shell_eval() {
    local out
    out=$("${WL_AS[@]}" gdbus call --session -d org.gnome.Shell -o /org/gnome/Shell -m org.gnome.Shell.Eval "$1" 2>&1)
    [[ "$out" == "(true, "* ]] || return 1
    out=${out#(true, \'}
    echo "${out%\')}"
}

# Whether KWin's screen locker is on.
wl_locked() {
    "${WL_AS[@]}" gdbus call --session -d org.freedesktop.ScreenSaver -o /ScreenSaver \
        -m org.freedesktop.ScreenSaver.GetActive 2>/dev/null | grep -q true
}

# A bar at the top with a tray (the StatusNotifierWatcher and host) and nothing else.
wl_start_bar() {
    mkdir -p "$XDG_CONFIG_HOME/waybar"
    cat >"$XDG_CONFIG_HOME/waybar/config" <<'JSON'
{ "layer": "top", "position": "top", "height": 26, "modules-right": ["tray"], "tray": { "spacing": 4 } }
JSON
    [ "$(id -u)" -ne 0 ] || chown -R "$WL_UID:$WL_GID" "$XDG_CONFIG_HOME/waybar"
    dt_bg "$(dt_logfile waybar.log)" "${WL_AS[@]}" waybar
    WL_BAR_PID=$DT_LAST_PID
    dt_wait 15 "waybar's tray watcher" wl_watcher_up
}
wl_watcher_up() {
    "${WL_AS[@]}" gdbus call --session -d org.kde.StatusNotifierWatcher -o /StatusNotifierWatcher \
        -m org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher IsStatusNotifierHostRegistered \
        2>/dev/null | grep -q true
}
# The items the tray shows, one bus name and path a line.
wl_tray_items() {
    "${WL_AS[@]}" gdbus call --session -d org.kde.StatusNotifierWatcher -o /StatusNotifierWatcher \
        -m org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems \
        2>/dev/null | grep -o "'[^']*'" | tr -d "'"
}

# wl_start_input TOOL: the one virtual keyboard and pointer of the run (kes_wltool input), fed through a pipe.
wl_start_input() {
    local tool=$1
    mkfifo "$WL_DIR/keys.in"
    [ "$(id -u)" -ne 0 ] || chown "$WL_UID:$WL_GID" "$WL_DIR/keys.in"
    "${WL_AS[@]}" "$tool" input <"$WL_DIR/keys.in" >"$WL_DIR/keys.out" 2>&1 &
    dt_track $!
    exec {WL_KEYS_FD}>"$WL_DIR/keys.in"
    dt_wait 10 "the virtual keyboard and pointer" grep -q '^ready' "$WL_DIR/keys.out"
}
# wl_input LINE: one command to the devices, answered before it returns.
wl_input() {
    local before
    before=$(grep -c '' "$WL_DIR/keys.out")
    echo "$1" >&"$WL_KEYS_FD"
    dt_wait 5 "the devices to send $1" eval "[ \$(grep -c '' '$WL_DIR/keys.out') -gt $before ]"
    tail -1 "$WL_DIR/keys.out" | grep -q '^ok' || dt_fail "the devices could not send $1: $(tail -1 "$WL_DIR/keys.out")"
}
# wl_key [key|down|up] KEYSYM: a key pressed and released (or only one of the two).
wl_key() {
    local verb=key
    [ $# -lt 2 ] || { verb=$1; shift; }
    wl_input "$verb $1"
}
# wl_click X Y [W H]: the pointer to X,Y (of a W by H layout) and a left click there; wl_rclick X Y: a right one.
wl_click() {
    wl_input "move $1 $2${3:+ $3 $4}"
    sleep 0.1
    wl_input click
}
wl_rclick() {
    wl_input "move $1 $2"
    sleep 0.1
    wl_input rclick
}
