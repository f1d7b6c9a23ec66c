#!/usr/bin/env bash
# soak.sh - long use without growth: the native kestrune on Xvfb (openbox, trayer) and Kestrune.exe under Wine.
#
#   bench/soak.sh [--native] [--wine] [--menus N] [--prefs N] [--shades N] [--hours H] [--no-build]
#
# Each program runs through, in this order: a warm-up (a tenth of each count, at least 5), H simulated hours of
# idle ticks (20 by default; natively through KESTRUNE_TIME_SCALE; under Wine, which has no such hook, a stretch as
# long in real time as the native one, a tick a minute), N tray-menu openings (1000; each closed with Escape), N
# openings of Prefs (from the menu under Wine, natively with `kestrune --prefs`, which runs the menu item's command),
# each hidden by a click on Hide (200), and N Shade cycles: F4 with Transparency
# checked, then Escape (500). At the start, after the warm-up and after each stretch it reads the process's RSS,
# private and anonymous memory (smaps; the threads' stacks apart), its open fds and threads, and the X resources of
# its connections (xrestop: windows, pixmaps and the bytes the server holds for them). Then one Markdown table a
# program, and the growth of each stretch after the warm-up per 100 cycles (per 100 ticks for the idle one). Both
# programs without the flags; --native or --wine for one.
set -uo pipefail
export LC_ALL=C

ROOT=$(cd "$(dirname "$0")/.." && pwd)
MENUS=1000 PREFS=200 SHADES=500 HOURS=20 BUILD=1 NATIVE=0 WINE=0
while [ $# -gt 0 ]; do
    case $1 in
    --native) NATIVE=1; shift ;;
    --wine) WINE=1; shift ;;
    --menus) MENUS=${2:?}; shift 2 ;;
    --prefs) PREFS=${2:?}; shift 2 ;;
    --shades) SHADES=${2:?}; shift 2 ;;
    --hours) HOURS=${2:?}; shift 2 ;;
    --no-build) BUILD=0; shift ;;
    -h | --help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
    *) echo "soak.sh: unknown argument $1 (try --help)" >&2; exit 2 ;;
    esac
done
for n in "$MENUS" "$PREFS" "$SHADES" "$HOURS"; do
    case $n in '' | *[!0-9]*) echo "soak.sh: counts and hours are whole numbers" >&2; exit 2 ;; esac
done
[ "$NATIVE$WINE" != 00 ] || NATIVE=1 WINE=1
command -v xrestop >/dev/null || { echo "soak.sh: needs xrestop (scripts/setup.sh installs it)" >&2; exit 1; }

if [ "$BUILD" = 1 ]; then
    source "$ROOT/scripts/jobs.sh"
    jobs=$(kes_jobs) || exit 2
    if [ "$NATIVE" = 1 ]; then
        (cd "$ROOT" && cmake --preset linux >/dev/null && cmake --build build/linux -j"$jobs" --target kestrune >/dev/null) ||
            { echo "soak.sh: the linux build failed" >&2; exit 1; }
    fi
    if [ "$WINE" = 1 ]; then
        (cd "$ROOT" && cmake --preset win64 >/dev/null &&
            cmake --build build/win64 -j"$jobs" --target Kestrune winspy >/dev/null) ||
            { echo "soak.sh: the win64 build failed" >&2; exit 1; }
    fi
fi

warm() { local w=$(($1 / 10)); [ "$w" -ge 5 ] || w=5; echo "$w"; }

# A run's measurements, one "label rss priv fds threads xwindows xpixmaps xbytes count unit" line each, in SOAK_OUT.
SOAK_OUT=$(mktemp "${TMPDIR:-/tmp}/kes-soak.XXXXXX")

# soak_measure PID LABEL COUNT UNIT: appends a line (COUNT UNIT: what the stretch before it did).
soak_measure() {
    local pid=$1 rss priv anon stacks fds threads x try
    read -r priv rss anon <<<"$(awk '/^Private_(Clean|Dirty):/ { p += $2 } /^Rss:/ { r = $2 } /^Anonymous:/ { a = $2 }
        END { print p + 0, r + 0, a + 0 }' "/proc/$pid/smaps_rollup")"
    # Of the anonymous memory, what the threads' stacks hold (mappings of glibc's 8 MiB stack size): Qt starts and
    # ends pool threads as it paints, so that part follows the load of the machine, not the program's use.
    stacks=$(awk '/^[0-9a-f]+-[0-9a-f]+ / { unnamed = NF == 5; stack = 0 } /^Size:/ { stack = unnamed && $2 == 8192 }
        stack && /^Anonymous:/ { s += $2 } END { print s + 0 }' "/proc/$pid/smaps")
    fds=$(find "/proc/$pid/fd" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l)
    threads=$(awk '/^Threads:/ { print $2 }' "/proc/$pid/status")
    # Every connection of the process the server knows its pid of (xrestop reads _NET_WM_PID, so the backend's
    # own Xlib connection, which has no window of its own, is not among them). xrestop sometimes cannot open the
    # display at once.
    for try in 1 2 3 4 5; do
        x=$(xrestop -b -m 1 2>/dev/null) && [ -n "$x" ] && break
        sleep 0.2
    done
    x=$(awk -v pid="$pid" '
        / - .*\( PID:/ { mine = ($0 ~ "PID: *" pid " *\\)") }
        mine && /^\twindows/ { w += $3 } mine && /^\tpixmaps/ { p += $3 }
        mine && /^\ttotal bytes/ { sub(/~/, "", $4); b += $4 }
        END { print w + 0, p + 0, b + 0 }' <<<"$x")
    echo "$2 $rss $priv $fds $threads $x $3 $4 $((anon - stacks)) $stacks" >>"$SOAK_OUT"
    dt_log "$2: rss $rss KB, private $priv KB, anonymous $anon KB ($stacks KB of stacks), fds $fds, threads $threads, X (windows pixmaps bytes) $x"
}

# soak_table TITLE: the measurements as Markdown, then the growth of each stretch after the warm-up.
soak_table() {
    echo
    echo "**$1**"
    echo
    echo "| when | RSS (KB) | private (KB) | anonymous, no stacks (KB) | thread stacks (KB) | fds | threads | X windows | X pixmaps | X server bytes |"
    echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
    awk '{ printf "| %s | %d | %d | %d | %d | %d | %d | %d | %d | %d |\n", $1, $2, $3, $11, $12, $4, $5, $6, $7, $8 }' \
        "$SOAK_OUT" | tr _ ' '
    echo
    echo "| stretch after the warm-up | cycles | anonymous, no stacks (KB per 100) | private | RSS | X server bytes (per 100) | fds | threads |"
    echo "|---|---:|---:|---:|---:|---:|---:|---:|"
    awk 'NR > 2 && $9 > 0 {
            printf "| %s | %d %s | %.1f | %.1f | %.1f | %.0f | %+d | %+d |\n", $1, $9, $10, ($11 - a) * 100 / $9,
                ($3 - p) * 100 / $9, ($2 - r) * 100 / $9, ($8 - b) * 100 / $9, $4 - f, $5 - t }
         { r = $2; p = $3; f = $4; t = $5; b = $8; a = $11 }' "$SOAK_OUT" | tr _ ' '
    : >"$SOAK_OUT"
}

# --- natively ------------------------------------------------------------------------------------------------

soak_native() (
    source "$ROOT/tests/linux-e2e/lib.sh"
    # Fast enough that the idle stretch passes its hours in two minutes: a tick every 98 ms.
    local scale=600 ticks=$((HOURS * 3600 / 59)) total
    total=$(((HOURS * 3600 / scale) + (MENUS + PREFS + SHADES) * 2 + 300))
    KES_E2E_LIMIT=$total DT_SCENARIO=soak dt_scenario "$ROOT/build/linux/kestrune"
    dt_log "the native kestrune, time scale $scale"
    # The idle threshold out of reach, a keep-awake key Prefs can read, the Shade chosen.
    printf '[Form1]\r\nIdleMouseMinutes.Text=30000\r\nComboBox2.Text=88\r\nUseTransparency1.Checked=TRUE\r\n' >"$DT_INI"
    dt_start KESTRUNE_TIME_SCALE=$scale
    sleep 2
    soak_measure "$DT_KES" start 0 -

    menu_cycle() {
        le_open_menu
        xdotool key Escape
        dt_wait 5 "the menu to close" eval '! le_menu_up'
    }
    pointer_below() {
        local X Y
        eval "$(xdotool getmouselocation --shell 2>/dev/null)"
        [ "${Y:-0}" -gt "$1" ]
    }
    # Prefs opened with `kestrune --prefs`, which runs the menu item's command in the running program: the
    # menu's own cost is the menus' stretch.
    prefs_cycle() {
        "$DT_PROGRAM" --prefs || dt_fail "kestrune --prefs failed"
        dt_wait 10 "Prefs" le_shown 289 335
        # The program puts the cursor near Hide once the window is mapped (from the menu at the top of the screen
        # to the bottom of the centred window); the click goes to Hide's own centre, 135,320 in the client area.
        dt_wait 5 "the cursor moved to Hide" pointer_below 300
        local w x y
        read -r w _ <<<"$(le_windows | grep " 289 335$")"
        read -r x y <<<"$(xwininfo -id "$w" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }')"
        xdotool mousemove --sync $((x + 135)) $((y + 320)) click 1
        dt_wait 5 "Prefs to hide" eval '! le_shown 289 335'
    }
    shade_cycle() {
        xdotool key F4
        dt_wait 10 "the Shade" le_shown 1024 768
        xdotool key Escape
        dt_wait 5 "the Shade to hide" eval '! le_shown 1024 768'
    }
    repeat() { local i; for ((i = 0; i < $2; i++)); do $1; done; }
    # A tray click leaves the standby the Shade's F4 put the program in, so the ticks go on.
    leave_standby() { xdotool mousemove "$LE_TRAY_X" "$LE_TRAY_Y" click 1; sleep 0.5; }

    repeat menu_cycle "$(warm "$MENUS")"
    repeat prefs_cycle "$(warm "$PREFS")"
    repeat shade_cycle "$(warm "$SHADES")"
    leave_standby
    soak_measure "$DT_KES" after_warm-up 0 -
    sleep $((HOURS * 3600 / scale))
    soak_measure "$DT_KES" after_${HOURS}_simulated_hours "$ticks" ticks
    repeat menu_cycle "$MENUS"
    soak_measure "$DT_KES" after_menus "$MENUS" menus
    repeat prefs_cycle "$PREFS"
    soak_measure "$DT_KES" after_Prefs "$PREFS" Prefs
    repeat shade_cycle "$SHADES"
    soak_measure "$DT_KES" after_Shades "$SHADES" Shades
    soak_table "Natively (build/linux/kestrune, Qt $(dpkg-query -W -f '${Version}' libqt6core6 2>/dev/null), Xvfb, openbox, trayer)"
    dt_log "done"
)

# --- under Wine ------------------------------------------------------------------------------------------

soak_wine() (
    source "$ROOT/tests/e2e/lib.sh"
    local idle=$((HOURS * 3600 / 600))  # as long as the native idle stretch, in real time: a tick a minute
    KES_E2E_LIMIT=$((idle + (MENUS + PREFS + SHADES) * 3 + 300)) DT_SCENARIO=soak dt_scenario "$ROOT/build/win64"
    printf '[Form1]\r\nIdleMouseMinutes.Text=30000\r\nComboBox2.Text=88\r\nUseTransparency1.Checked=TRUE\r\n' >"$DT_INI"
    e2e_boot_desktop
    dt_start
    dt_wait 30 "the tray icon" e2e_tray_has_icons 1
    sleep 2
    local pid=$DT_KES
    soak_measure "$pid" start 0 -

    # The program's visible X windows as "id x y width height" lines.
    windows() {
        local w
        for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            echo "$w $(xwininfo -id "$w" 2>/dev/null | awk '/Absolute upper-left X/ { x = $NF }
                /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')"
        done
    }
    # The popup menu: a window below the tray, 100 to 300 pixels high.
    menu_up() { windows | awk '$5 > 100 && $5 < 300 && $4 < 300 { f = 1 } END { exit !f }'; }
    named() { [ -n "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ]; }
    pointer_below() {
        local X Y
        eval "$(xdotool getmouselocation --shell 2>/dev/null)"
        [ "${Y:-0}" -gt "$1" ]
    }
    menu_cycle() {
        e2e_tray_click 0 3
        dt_wait 5 "the menu" menu_up
        e2e_xdo key Escape
        dt_wait 5 "the menu to close" eval '! menu_up'
    }
    # Prefs is the menu's second item (the items are 22 pixels high here); the program puts the cursor on Hide.
    prefs_cycle() {
        e2e_tray_click 0 3
        dt_wait 5 "the menu" menu_up
        local m x y w h
        read -r m x y w h <<<"$(windows | awk '$5 > 100 && $5 < 300 && $4 < 300' | head -n1)"
        e2e_click_at $((x + w / 2)) $((y + h * 3 / 14)) 1
        dt_wait 10 "Prefs" named Kestrune
        dt_wait 5 "the cursor on Hide" pointer_below 300
        e2e_xdo click 1
        dt_wait 5 "Prefs to hide" eval '! named Kestrune'
    }
    shade_cycle() {
        e2e_focus_tray
        e2e_xdo key F4
        dt_wait 10 "the Shade" named Shade
        e2e_xdo windowfocus --sync "$(xdotool search --onlyvisible --name '^Shade$' | head -n1)"
        e2e_xdo key Escape
        dt_wait 5 "the Shade to hide" eval '! named Shade'
    }
    repeat() { local i; for ((i = 0; i < $2; i++)); do $1; done; }
    leave_standby() { e2e_tray_click 0 1; sleep 0.5; }

    repeat menu_cycle "$(warm "$MENUS")"
    repeat prefs_cycle "$(warm "$PREFS")"
    repeat shade_cycle "$(warm "$SHADES")"
    leave_standby
    soak_measure "$pid" after_warm-up 0 -
    sleep "$idle"
    soak_measure "$pid" "after_${idle}_s_of_ticks" $((idle / 59)) ticks
    repeat menu_cycle "$MENUS"
    soak_measure "$pid" after_menus "$MENUS" menus
    repeat prefs_cycle "$PREFS"
    soak_measure "$pid" after_Prefs "$PREFS" Prefs
    repeat shade_cycle "$SHADES"
    soak_measure "$pid" after_Shades "$SHADES" Shades
    soak_table "Under Wine (build/win64/Kestrune.exe, $("$DT_WINE" --version 2>/dev/null), Xvfb, no window manager)"
    dt_log "done"
)

[ "$NATIVE" = 0 ] || soak_native
[ "$WINE" = 0 ] || soak_wine
rm -f "$SOAK_OUT"
