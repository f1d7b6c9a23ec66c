# lib.sh - what only the Linux end-to-end scenarios need: a private D-Bus bus with a stand-in UPower, the desktops
# they run on (openbox and trayer, xfwm4 and xfce4-panel, KWin, or no tray), the tray icon and its menu, and
# kestrune driven with xdotool. The rest (waits, the scenario's start and its artefacts, dt_start, dt_pass) is the
# shared harness, tests/desktop.sh.
#
# A scenario script sources this file, calls `dt_scenario "$@"` (its argument: the kestrune binary,
# build/linux/kestrune by default), drives the program and ends with `dt_pass`.
#
# Test hooks of the Linux backend (environment, documented in the README):
#   KESTRUNE_TIME_SCALE=N  every timer runs N times faster (the minute tick in a fraction of a second)
#   KESTRUNE_TRACE=1       the saver openings, message boxes, sounds and priority changes are written to stderr
set -uo pipefail

LE_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$LE_HERE/../desktop.sh"

DT_SUITE=linux DT_SUITE_LIMIT=100
DT_SUITE_PROGRAM=dt_native_program DT_SUITE_DESKTOP=le_desktop DT_SUITE_READY=le_ready DT_SUITE_BEFORE_START=le_before_start

# le_desktop: the desktop, the bus and a clean home (in the artefact folder) for one scenario.
# A scenario that needs other screens than one of 1024x768 names its Xvfb screen arguments in a
# line "# xvfb: ARGUMENTS"; one that needs monitors with outputs of their own says how many in
# "# outputs: N" and runs on the dummy video driver's X server instead (dt_start_xorg_dummy); one that
# sets LE_DESKTOP=xfce first runs on xfwm4 and xfce4-panel instead of openbox and trayer
# (le_start_xfce), LE_DESKTOP=kwin on KWin and trayer, LE_DESKTOP=no-tray on openbox alone.
le_desktop() {
    local xvfb outputs
    xvfb=$(sed -n 's/^# xvfb: //p' "$0")
    outputs=$(sed -n 's/^# outputs: //p' "$0")
    mkdir -p "$DT_ART/run" "$DT_ART/cfg/kestrune" "$DT_ART/home" "$DT_ART/work"
    chmod 700 "$DT_ART/run"
    export XDG_RUNTIME_DIR=$DT_ART/run XDG_CONFIG_HOME=$DT_ART/cfg HOME=$DT_ART/home KESTRUNE_TRACE=1
    DT_INI=$DT_ART/cfg/kestrune/kestrune.ini
    DT_KES_CWD=$DT_ART/work

    # shellcheck disable=SC2086  # the screen arguments are words
    if [ -n "$outputs" ]; then dt_start_xorg_dummy "$outputs"; else dt_start_xvfb $xvfb; fi
    if [ "${LE_DESKTOP:-}" = xfce ]; then
        le_start_bus
        le_start_xfce
        return
    fi
    if [ "${LE_DESKTOP:-}" = kwin ]; then
        le_start_bus
        # Software rendering and no compositing: the X server has no GPU, and nothing here looks through a window.
        dt_bg "$DT_ART/kwin.log" env KWIN_COMPOSE=N LIBGL_ALWAYS_SOFTWARE=1 kwin_x11
        dt_wait 15 "KWin" eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
        dt_start_tray
        return
    fi
    dt_start_wm
    [ "${LE_DESKTOP:-}" = no-tray ] || dt_start_tray
    le_start_bus
}

# One private bus serves as both session and system bus; with no StatusNotifierWatcher on it, Qt
# docks the icon with XEmbed, which trayer hosts.
le_start_bus() {
    dbus-daemon --config-file=/usr/share/dbus-1/session.conf --nofork --print-address=3 3>"$DT_ART/bus" \
        2>"$DT_ART/dbus.log" &
    dt_track $!
    dt_wait 10 "D-Bus address" test -s "$DT_ART/bus"
    DBUS_SESSION_BUS_ADDRESS=$(head -1 "$DT_ART/bus")
    export DBUS_SESSION_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS
    # The system's settings folders, for what starts from here: an empty one, so a kestrune package installed
    # on the machine changes no first run (the window manager and the tray have read theirs).
    export XDG_CONFIG_DIRS=$DT_ART/xdg
}

# xfwm4 and one xfce4-panel at the top holding only its status tray, which owns the
# StatusNotifierWatcher: Kestrune's icon is an item there (not an XEmbed window), and the panel shows
# only a menu the item exports over com.canonical.dbusmenu. xfconfd comes from the bus on demand; the
# panel's settings are written first, else it asks its first-start question.
le_start_xfce() {
    local conf=$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml
    mkdir -p "$conf"
    cat >"$conf/xfce4-panel.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="icon-size" type="uint" value="16"/>
      <property name="size" type="uint" value="26"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="separator">
      <property name="expand" type="bool" value="true"/>
      <property name="style" type="uint" value="0"/>
    </property>
    <property name="plugin-2" type="string" value="systray"/>
  </property>
</channel>
XML
    # Its own compositor only for a scenario that sets LE_XFWM_COMPOSITOR=on.
    dt_bg "$DT_ART/xfwm4.log" xfwm4 --compositor="${LE_XFWM_COMPOSITOR:-off}"
    dt_wait 10 "xfwm4" eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
    dt_bg "$DT_ART/xfce4-panel.log" xfce4-panel
    dt_wait 15 "the panel's StatusNotifierWatcher" eval 'gdbus call --session -d org.kde.StatusNotifierWatcher \
        -o /StatusNotifierWatcher -m org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher \
        IsStatusNotifierHostRegistered 2>/dev/null | grep -q true'
    sleep 1  # the panel drawn, before the shot an icon is told apart by
}

# A stand-in UPower on the private bus, on mains power.
le_upower() {
    /usr/bin/python3 -m dbusmock --system --template upower >"$DT_ART/upower.log" 2>&1 &
    dt_track $!
    dt_wait 10 "mock UPower" le_on_battery_is false
}
le_on_battery_is() {
    gdbus call --system -d org.freedesktop.UPower -o /org/freedesktop/UPower \
        -m org.freedesktop.DBus.Properties.Get org.freedesktop.UPower OnBattery 2>/dev/null | grep -q "<$1>"
}
le_set_on_battery() {
    gdbus call --system -d org.freedesktop.UPower -o /org/freedesktop/UPower \
        -m org.freedesktop.DBus.Properties.Set org.freedesktop.UPower OnBattery "<$1>" >/dev/null
}

# Before each start on xfce4-panel: the panel without the icon, which le_sni_icon tells the icon apart from.
le_before_start() {
    [ "${LE_DESKTOP:-}" != xfce ] || import -window root "$DT_ART/panel-before.png"
}
# After each start: the icon in the tray (on xfce4-panel, the item), or with no tray the word that there is none.
le_ready() {
    if [ "${LE_DESKTOP:-}" = xfce ]; then
        dt_wait 15 "the tray item" le_sni_icon
    elif [ "${LE_DESKTOP:-}" = no-tray ]; then
        dt_wait 15 "the word that there is no tray" grep -q "no notification area" "$DT_KES_LOG"
    else
        dt_wait 15 "tray icon" le_tray_icon
    fi
}

# LE_SCALE: the program's device pixel ratio in a scenario that scales it (its icon and menu
# are that much larger on the screen).
LE_SCALE=1

# The icon's window inside trayer, in LE_TRAY, with its centre in LE_TRAY_X/Y.
le_tray_icon() {
    local w
    for w in $(xdotool search --onlyvisible --class kestrune 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        if [ "$WIDTH" -le $((32 * LE_SCALE)) ] && [ "$Y" -lt 30 ]; then
            LE_TRAY=$w LE_TRAY_X=$((X + WIDTH / 2)) LE_TRAY_Y=$((Y + HEIGHT / 2))
            return 0
        fi
    done
    return 1
}

# Visible kestrune windows larger than a tray icon, as "id width height" lines.
le_windows() {
    local w
    for w in $(xdotool search --onlyvisible --class kestrune 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        [ "$WIDTH" -gt 32 ] && echo "$w $WIDTH $HEIGHT"
    done
}

# le_shown WIDTH HEIGHT: a kestrune window of that size is on screen (Prefs 289 335, the Shade
# 1024 768). Not grep -q: ending the pipe early would count as a miss under pipefail.
le_shown() { le_windows | grep " $1 $2\$" >/dev/null; }

# le_menu INDEX: opens the tray menu and picks the entry (0 is the top one) with the mouse, as a
# user does: keys typed at a menu that has not yet taken the keyboard are lost.
le_menu() {
    le_open_menu
    local m x y
    m=$(le_menu_window) || dt_fail "the tray menu closed by itself"
    read -r x y <<<"$(le_menu_item_centre "$m" "$1")"
    xdotool mousemove --sync "$x" "$y"
    le_menu_up || dt_fail "the tray menu closed by itself"
    xdotool click 1
}
# le_open_menu: one right click on the tray icon opens its menu, which stays open.
le_open_menu() {
    xdotool mousemove "$LE_TRAY_X" "$LE_TRAY_Y" click 3
    dt_wait 5 "the tray menu to open" le_menu_up
}
le_menu_up() { le_menu_window >/dev/null; }
# The tray menu's window: the one hanging below the tray at the top of the screen.
le_menu_window() {
    local w
    for w in $(xdotool search --onlyvisible --class kestrune 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        if [ "$Y" -lt 60 ] && [ "$HEIGHT" -gt $((100 * LE_SCALE)) ] && [ "$HEIGHT" -lt $((300 * LE_SCALE)) ] &&
            [ "$WIDTH" -lt $((300 * LE_SCALE)) ]; then
            echo "$w"
            return 0
        fi
    done
    return 1
}
# le_menu_item_centre WINDOW INDEX: the centre of an entry; the menu has LE_MENU_ITEMS entries
# of one height and no separators.
LE_MENU_ITEMS=7
le_menu_item_centre() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    local h=$((HEIGHT / LE_MENU_ITEMS))
    echo "$((X + WIDTH / 2)) $((Y + h * $2 + h / 2))"
}

# ---- a StatusNotifierItem host (LE_DESKTOP=xfce) ----

# The item's bus name, from the watcher, in LE_ITEM.
le_sni_item() {
    LE_ITEM=$(gdbus call --session -d org.kde.StatusNotifierWatcher -o /StatusNotifierWatcher \
        -m org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems \
        2>/dev/null | grep -o "'[^']*/StatusNotifierItem'" | head -1 | tr -d "'")
    LE_ITEM=${LE_ITEM%%/*}
    [ -n "$LE_ITEM" ]
}
# The item registered and its icon in the panel: the only change to the screen since the start (no
# bus says where an item is shown), its centre in LE_TRAY_X/Y.
le_sni_icon() {
    le_sni_item || return 1
    import -window root "$DT_ART/panel-after.png" 2>/dev/null || return 1
    local box
    # compare's status says whether the pictures differ: not a failure here.
    box=$({ compare "$DT_ART/panel-before.png" "$DT_ART/panel-after.png" -compose src png:- 2>/dev/null || true; } |
        convert - -trim -format '%w %h %X %Y' info: 2>/dev/null) || return 1
    local w h x y
    read -r w h x y <<<"$box"
    [ "${w:-0}" -ge 8 ] && [ "$w" -le 40 ] && [ "$h" -le 40 ] || return 1
    LE_TRAY_X=$((x + w / 2)) LE_TRAY_Y=$((y + h / 2))
}
# le_sni_layout: the item's exported menu as com.canonical.dbusmenu's GetLayout gives it, pictures left out.
le_sni_layout() {
    local path
    path=$(gdbus call --session -d "$LE_ITEM" -o /StatusNotifierItem -m org.freedesktop.DBus.Properties.Get \
        org.kde.StatusNotifierItem Menu | grep -o "'/[^']*'" | tr -d "'")
    gdbus call --session -d "$LE_ITEM" -o "$path" -m com.canonical.dbusmenu.GetLayout -- 0 -1 '[]' |
        sed -E 's/<\[byte [^]]*\]>/<png>/g'
}
# le_host_menu NAME: a right click on the icon; the host's menu opens with all seven captions (tesseract reads
# them), its shot in NAME.png and the words in LE_WORDS.
le_host_menu() {
    xdotool mousemove "$LE_TRAY_X" "$LE_TRAY_Y" click 3
    LE_SHOT_NAME=$1
    dt_wait 8 "the host's menu with Kestrune's seven entries" le_host_menu_read
}
le_host_menu_read() {
    local x=$((LE_TRAY_X - 320)) shot=$DT_ART/$LE_SHOT_NAME.png
    [ "$x" -ge 0 ] || x=0
    import -window root -crop "340x260+$x+0" +repage "$shot" 2>/dev/null || return 1
    LE_WORDS=$(dt_ocr_words "$shot" "$x" 0) || return 1
    local w
    for w in Quit Prefs WinLoop Power monitor Transparency Lock out Standby; do
        grep -q "^$w " <<<"$LE_WORDS" || return 1
    done
}
# le_host_pick CAPTION: the first word of a caption in the open menu, clicked with the mouse.
le_host_pick() {
    local x y
    read -r _ x y <<<"$(grep "^$1 " <<<"$LE_WORDS" | head -1)"
    xdotool mousemove --sync "$x" "$y"
    sleep 0.2
    xdotool click 1
}

# le_quit: Quit from the tray menu; kestrune ends and saves.
le_quit() {
    le_menu "$DT_QUIT"
    dt_wait 10 "exit after Quit" dt_gone "$DT_KES"
}
