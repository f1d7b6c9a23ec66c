# lib.sh - what only the Wine end-to-end scenarios need: tools, Wine prefixes, windows, tray icon, menus, the key
# observer, INI reading. The display, waits, watchdog, cleanup, the scenario's start and its artefacts, dt_start and
# dt_pass come from the shared desktop harness (tests/desktop.sh).
#
# A scenario script sources this file, calls `dt_scenario "$@"` (its argument: the win64 build folder), drives the
# program and ends with `dt_pass`. Any failed check calls `dt_fail`, which exits non-zero; the exit ends every
# process the scenario started (Wine processes of its prefix, Xvfb, background tools) on success, failure and Ctrl+C.
#
# Environment:
#   KES_WIN64_DIR     build folder holding Kestrune.exe and the tool programs (when no BUILD_DIR argument is given)
#   KES_E2E_TEMPLATE  a booted prefix made by template.sh, copied per scenario instead of booting a new one
#   KES_E2E_KEEP=1    keep the scenario's Wine prefix (in TMPDIR; removed at the end otherwise)
#   KES_WINEDEBUG     Wine's debug channels for the programs started (none by default), e.g. +event,+cursor

E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$E2E_HERE/../desktop.sh"

DT_SUITE=e2e DT_SUITE_LIMIT=200
DT_SUITE_PROGRAM=e2e_program DT_SUITE_DESKTOP=e2e_desktop DT_SUITE_BEFORE_START=e2e_before_start
DT_KES_LOG_EACH=1

# Where inside the prefix things live (their Unix twins are set by e2e_make_prefix).
E2E_KES_WIN='C:\kes\Kestrune.exe'
E2E_TOOLS_WIN='C:\e2e'

# --- tools -----------------------------------------------------------------------------------------------

# Missing tools are a failure, not a skip: the test command is expected to have installed them.
e2e_check_tools() {
    local missing=() t
    [ -x "$DT_WINE" ] || missing+=("wine64 ($DT_WINE)")
    [ -x "$DT_WINESERVER" ] || missing+=("wineserver64 ($DT_WINESERVER)")
    for t in Xvfb xdotool import convert compare xdpyinfo; do
        command -v "$t" >/dev/null 2>&1 || missing+=("$t")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "FAIL: $DT_NAME: missing ${missing[*]}; install: apt-get install -y --no-install-recommends wine64 xvfb xdotool imagemagick x11-utils" >&2
        exit 1
    fi
}

# e2e_require_cmd COMMAND PACKAGE: for tools only some scenarios use.
e2e_require_cmd() {
    command -v "$1" >/dev/null 2>&1 || dt_fail "missing $1; install: apt-get install -y --no-install-recommends $2"
}

# --- Wine ----------------------------------------------------------------------------------------------------

# e2e_boot_prefix DIR: a new, fully booted prefix, marked as a template of this Wine.
e2e_boot_prefix() {
    dt_boot_prefix "$1" || return 1
    "$DT_WINE" --version >"$1/.kes-e2e-template"
}

e2e_template_usable() {
    [ -n "${KES_E2E_TEMPLATE:-}" ] && [ -f "$KES_E2E_TEMPLATE/.kes-e2e-template" ] &&
        [ "$(cat "$KES_E2E_TEMPLATE/.kes-e2e-template")" = "$("$DT_WINE" --version)" ]
}

e2e_make_prefix() {
    export WINEPREFIX=$E2E_TMP/prefix
    if e2e_template_usable; then
        cp -a "$KES_E2E_TEMPLATE" "$WINEPREFIX" || dt_fail "cannot copy the template prefix $KES_E2E_TEMPLATE"
        rm -f "$WINEPREFIX/.kes-e2e-template"
        dt_log "prefix copied from template"
    else
        dt_log "booting a new prefix (set KES_E2E_TEMPLATE to skip this)"
        e2e_boot_prefix "$WINEPREFIX" || dt_fail "wineboot -i failed"
    fi
    E2E_C=$WINEPREFIX/drive_c
    mkdir -p "$E2E_C/kes" "$E2E_C/e2e"
    E2E_KES_DIR=$E2E_C/kes
    DT_INI=$E2E_KES_DIR/Kestrune.ini
    E2E_SAVER=$E2E_C/windows/system32/scrnsave.scr
}

e2e_wine() { timeout 60 "$DT_WINE" "$@"; }

# xdotool's --sync waits forever when the event never comes.
e2e_xdo() { timeout 15 xdotool "$@"; }

# winspy.exe inside the prefix; see tools/winspy.cpp for its options. Its exit status is kept (a pipe would give
# tr's), so `e2e_spy --wait ... || dt_fail` works.
e2e_spy() {
    local out rc
    out=$(timeout 60 "$DT_WINE" "$E2E_TOOLS_WIN\\winspy.exe" "$@" 2>>"$DT_ART/winspy.err")
    rc=$?
    [ -z "$out" ] || printf '%s\n' "$out" | tr -d '\r'
    return "$rc"
}

# --- the program and its helpers ---------------------------------------------------------------------------

# e2e_need_tool NAME...: copies tool programs from the build folder into C:\e2e.
e2e_need_tool() {
    local t
    for t in "$@"; do
        [ -f "$DT_BUILD/$t.exe" ] || dt_fail "$DT_BUILD/$t.exe is missing: build the win64 preset (it builds tests/e2e/tools)"
        cp "$DT_BUILD/$t.exe" "$E2E_C/e2e/$t.exe"
    done
}

# The marker program takes the place of the default screen-saver file; its runs are logged in E2E_SAVER.ran.
e2e_install_marker_saver() {
    e2e_need_tool marker
    rm -f "$E2E_SAVER" "$E2E_SAVER.ran"
    cp "$E2E_C/e2e/marker.exe" "$E2E_SAVER"
}

e2e_saver_runs() { tr -d '\r' 2>/dev/null <"$E2E_SAVER.ran" | grep -c . || true; }

# Before each start: the program is E2E_KES_WIN in E2E_KES_DIR (C:\kes\Kestrune.exe, copied from the build folder
# unless the scenario put one there; a scenario may name another), run from its own folder or E2E_KES_CWD.
e2e_before_start() {
    [ -f "$E2E_KES_DIR/Kestrune.exe" ] || cp "$DT_BUILD/Kestrune.exe" "$E2E_KES_DIR/Kestrune.exe"
    DT_KES_CMD=("$DT_WINE" "$E2E_KES_WIN") DT_KES_CWD=${E2E_KES_CWD:-$E2E_KES_DIR}
}

# The Wine desktop (explorer) comes up with the first program; starting the spy once brings it up early.
e2e_boot_desktop() {
    e2e_need_tool winspy
    e2e_spy >/dev/null
}

# Unix pid → its visible X windows (Wine sets _NET_WM_PID).
e2e_visible_x_windows_of() { e2e_xdo search --onlyvisible --pid "$1" 2>/dev/null; }

# e2e_click_at X Y BUTTON: moves the pointer there and clicks (1 = left, 3 = right).
# `mousemove --sync` to where the pointer already is waits for a motion that never comes, so it is skipped then.
e2e_click_at() {
    local here
    here=$(e2e_xdo getmouselocation --shell | sed -n 's/^[XY]=//p' | tr '\n' ' ')
    if [ "$here" != "$1 $2 " ]; then
        e2e_xdo mousemove --sync "$1" "$2" || dt_fail "cannot move the pointer to $1,$2"
    fi
    e2e_xdo click "$3" || dt_fail "cannot click at $1,$2"
}

# --- tray --------------------------------------------------------------------------------------------------

# The tray window exists (and is mapped) only while it holds icons.
e2e_tray_id() { e2e_xdo search --onlyvisible --name '^Wine System Tray$' 2>/dev/null | head -n1; }

# Sets TRAY_X TRAY_Y TRAY_W TRAY_H (root coordinates); icons are square cells TRAY_H wide, left to right.
e2e_tray_geometry() {
    local id
    id=$(e2e_tray_id)
    [ -n "$id" ] || return 1
    eval "$(e2e_xdo getwindowgeometry --shell "$id" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=\([0-9]*\)$/TRAY_\1=\2/p')"
    TRAY_W=$TRAY_WIDTH TRAY_H=$TRAY_HEIGHT TRAY_ID=$id
}

# Without a window manager a window over the tray (the Shade window, a stray form) hides it from capture and clicks.
# An open popup menu stays above it all the same: look at the icon only with the menu closed.
e2e_tray_raise() { e2e_xdo windowraise "$TRAY_ID" 2>/dev/null; }

# e2e_tray_cell_shot N FILE: the picture of icon cell N (0 = first).
e2e_tray_cell_shot() {
    e2e_tray_geometry || return 1
    e2e_tray_raise
    import -window "$TRAY_ID" "$DT_ART/tray-full.png" 2>/dev/null || return 1
    convert "$DT_ART/tray-full.png" -crop "${TRAY_H}x${TRAY_H}+$(($1 * TRAY_H))+0" +repage "$2"
}

# Pixels that differ from the cell's corner (the tray background); an empty cell has none or a few stray ones.
e2e_ink_pixels() {
    local bg
    bg=$(convert "$1" -format '%[pixel:p{0,0}]' info:)
    convert "$1" -fill white -fuzz 8% -opaque "$bg" -fill black +opaque white -format '%[fx:round((1-mean)*w*h)]' info:
}

e2e_tray_cell_filled() {
    local f=$DT_ART/cell-probe.png
    e2e_tray_cell_shot "$1" "$f" || return 1
    [ "$(e2e_ink_pixels "$f")" -ge 20 ]
}

e2e_tray_cell_empty() {
    local f=$DT_ART/cell-probe.png
    [ -n "$(e2e_tray_id)" ] || return 0
    e2e_tray_cell_shot "$1" "$f" || return 0
    [ "$(e2e_ink_pixels "$f")" -lt 20 ]
}

# Number of occupied icon cells, counted from the left.
e2e_tray_icon_count() {
    local n=0
    e2e_tray_geometry || { echo 0; return; }
    while [ $(((n + 1) * TRAY_H)) -le "$TRAY_W" ] && e2e_tray_cell_filled "$n"; do n=$((n + 1)); done
    echo "$n"
}

e2e_tray_has_icons() { [ "$(e2e_tray_icon_count)" -eq "$1" ]; }

# e2e_tray_cell_centre N: "X Y" in root coordinates.
e2e_tray_cell_centre() {
    e2e_tray_geometry || return 1
    echo "$((TRAY_X + $1 * TRAY_H + TRAY_H / 2)) $((TRAY_Y + TRAY_H / 2))"
}

# e2e_tray_click N BUTTON: 1 = left, 3 = right.
e2e_tray_click() {
    e2e_tray_geometry || dt_fail "no tray window to click"
    e2e_tray_raise
    e2e_click_at $((TRAY_X + $1 * TRAY_H + TRAY_H / 2)) $((TRAY_Y + TRAY_H / 2)) "$2"
}

# Global hotkeys reach Wine only while one of its X windows has the keyboard focus.
e2e_focus_tray() {
    e2e_tray_geometry || dt_fail "no tray window to focus"
    e2e_xdo windowfocus --sync "$TRAY_ID" || dt_fail "cannot focus the tray window"
}

# e2e_pictures_differ A B [INSET]: more than a few pixels differ, comparing only the part INSET pixels in from
# each edge (Wine can leave stray pixels of an old icon on the cell's rim). Pictures that cannot be compared
# (missing, unreadable, of different sizes) fail the scenario: neither answer would be true.
e2e_pictures_differ() {
    local inset=${3:-0} ae rc
    convert "$1" -shave "${inset}x${inset}" "$DT_ART/cmp-a.png" 2>"$DT_ART/cmp.err" &&
        convert "$2" -shave "${inset}x${inset}" "$DT_ART/cmp-b.png" 2>>"$DT_ART/cmp.err" ||
        dt_fail "cannot read the pictures $1 and $2 to compare: $(head -c 300 "$DT_ART/cmp.err" | tr "\n" " ")"
    # compare reports 0 for a picture that merely contains the other, so the sizes are checked first.
    [ "$(identify -format %wx%h "$DT_ART/cmp-a.png")" = "$(identify -format %wx%h "$DT_ART/cmp-b.png")" ] ||
        dt_fail "cannot compare $1 with $2: their sizes differ"
    ae=$(compare -metric AE -fuzz 8% "$DT_ART/cmp-a.png" "$DT_ART/cmp-b.png" null: 2>&1)
    rc=$?
    # compare exits 0 (alike), 1 (different) or 2 (could not compare); only a count is an answer.
    [ "$rc" -le 1 ] && [[ "$ae" =~ ^[0-9]+$ ]] ||
        dt_fail "cannot compare $1 with $2 (compare exit $rc): $(head -c 300 <<<"$ae")"
    [ "$ae" -gt 5 ]
}

# --- windows of the program, as Windows sees them -------------------------------------------------------

# Lines of winspy for the visible top-level windows of Kestrune.exe (all instances).
e2e_kes_visible_windows() { e2e_spy --exe Kestrune.exe --visible; }

e2e_no_kes_window_visible() { [ -z "$(e2e_kes_visible_windows)" ]; }

# e2e_field LINE KEY: value of key=value in a winspy line ("title" takes the rest of the line).
e2e_field() {
    local line=$1 key=$2
    if [ "$key" = title ]; then
        printf '%s\n' "${line#* title=}"
    else
        printf '%s\n' "$line" | tr ' ' '\n' | sed -n "s/^$key=//p" | head -n1
    fi
}

# e2e_rect_centre "l,t,r,b" → "X Y"; Wine's screen coordinates are the X root window's.
e2e_rect_centre() {
    local l t r b
    IFS=, read -r l t r b <<<"$1"
    echo "$(((l + r) / 2)) $(((t + b) / 2))"
}

# --- pictures ------------------------------------------------------------------------------------------

# Text of a screenshot region by OCR (tesseract), for menu captions; empty when tesseract is missing.
e2e_ocr() {
    command -v tesseract >/dev/null 2>&1 || return 0
    # Three times larger reads Wine's small menu font best (tried 2x to 4x, with and without thresholding).
    convert "$1" -resize 300% "$DT_ART/ocr-in.png" && tesseract "$DT_ART/ocr-in.png" - --psm 6 2>/dev/null | sed '/^[[:space:]]*$/d'
}

# --- popup menus ---------------------------------------------------------------------------------------------

# A popup menu is a visible window of class "#32768"; it never takes the focus, so items are picked with the mouse.
# Measured on Wine 8: with 16 x 16 item pictures the captions start 36 px right of the menu's left edge and the
# check marks sit in the first 20 px.
E2E_MENU_TEXT_X=36
E2E_MENU_CHECK_W=20

e2e_menu_open() { [ -n "$(e2e_spy --class '#32768' --visible)" ]; }
e2e_menu_closed() { ! e2e_menu_open; }

# e2e_menu_capture FILE: waits for the popup menu, saves its picture; sets MENU_L MENU_T MENU_R MENU_B.
e2e_menu_capture() {
    local line
    line=$(e2e_spy --class '#32768' --visible --wait --timeout 10) || dt_fail "no popup menu appeared"
    IFS=, read -r MENU_L MENU_T MENU_R MENU_B <<<"$(e2e_field "$(head -n1 <<<"$line")" rect)"
    import -window root "$DT_ART/menu-root.png" || dt_fail "cannot capture the screen"
    convert "$DT_ART/menu-root.png" -crop "$((MENU_R - MENU_L))x$((MENU_B - MENU_T))+$MENU_L+$MENU_T" +repage "$1"
}

# e2e_menu_rows FILE: the centre row (menu coordinates) of each caption line, top to bottom, found from where the
# caption column has ink, so the item height need not be known.
e2e_menu_rows() {
    local w h
    read -r w h <<<"$(convert "$1" -format '%w %h' info:)"
    convert "$1" -crop "$((w - E2E_MENU_TEXT_X - 4))x$((h - 4))+$E2E_MENU_TEXT_X+2" +repage -colorspace Gray \
        -threshold 60% -negate -scale '1x!' -depth 8 txt:- |
        awk -F'[,:() ]+' '
             # A blank row or two inside a line (a descender cut off by the threshold) does not end it.
             NR > 1 { y = $2 + 2
                      if ($4 > 0) { if (start < 0) start = y; last = y }
                      else if (start >= 0 && y - last >= 3) { print int((start + last) / 2); start = -1 } }
             BEGIN { start = -1 } END { if (start >= 0) print int((start + last) / 2) }'
}

# e2e_menu_captions FILE: the item captions by OCR, one a line (the pictures are cut off first; they confuse it).
e2e_menu_captions() {
    convert "$1" -crop "+$E2E_MENU_TEXT_X+0" +repage "$DT_ART/menu-text.png" && e2e_ocr "$DT_ART/menu-text.png"
}

# e2e_menu_checked FILE N: item N (0 = first) shows a check mark.
e2e_menu_checked() {
    local y ink
    y=$(e2e_menu_rows "$1" | sed -n "$(($2 + 1))p")
    [ -n "$y" ] || dt_fail "the menu has no item $2"
    ink=$(convert "$1" -crop "$((E2E_MENU_CHECK_W - 3))x12+3+$((y - 6))" +repage -colorspace Gray -threshold 60% \
        -format '%[fx:round((1-mean)*w*h)]' info:)
    [ "$ink" -ge 6 ]
}

# e2e_menu_click FILE N: clicks item N of the menu captured in FILE (its place is from e2e_menu_capture).
e2e_menu_click() {
    local y
    y=$(e2e_menu_rows "$1" | sed -n "$(($2 + 1))p")
    [ -n "$y" ] || dt_fail "the menu has no item $2"
    e2e_click_at $((MENU_L + E2E_MENU_TEXT_X + 10)) $((MENU_T + y)) 1
}

# e2e_tray_menu FILE: opens the menu with a right click on the first tray icon and captures it (e2e_menu_capture).
e2e_tray_menu() {
    e2e_tray_click 0 3
    e2e_menu_capture "$1"
}

# e2e_menu_pick FILE N: clicks item N of the open menu captured in FILE and waits for the menu to go.
e2e_menu_pick() {
    e2e_menu_click "$1" "$2"
    dt_wait 10 "the menu to close after item $2" e2e_menu_closed
}

# --- ini file --------------------------------------------------------------------------------------------

# e2e_ini_get FILE SECTION KEY: the value, section and key matched without case, as the profile functions do.
e2e_ini_get() {
    tr -d '\r' <"$1" | awk -v s="$2" -v k="$3" '
        /^\[/ { sec = tolower(substr($0, 2, index($0, "]") - 2)); next }
        sec == tolower(s) { i = index($0, "="); if (i && tolower(substr($0, 1, i - 1)) == tolower(k)) { print substr($0, i + 1); exit } }'
}

e2e_ini_sections() { tr -d '\r' <"$1" | sed -n 's/^\[\(.*\)\][[:space:]]*$/\1/p'; }

# --- life cycle ----------------------------------------------------------------------------------------------

# The prefix goes at the end unless KES_E2E_KEEP=1; the artefacts stay either way.
e2e_remove_work() {
    [ -n "${E2E_TMP:-}" ] && [ -d "$E2E_TMP" ] || return 0
    if [ "${KES_E2E_KEEP:-0}" = 1 ]; then
        echo "$DT_NAME: the Wine prefix kept in $E2E_TMP/prefix" >&2
    else
        rm -rf "$E2E_TMP"
    fi
}

# e2e_program [BUILD_DIR]: the win64 build folder (KES_WIN64_DIR, else build/win64, by default) with Kestrune.exe.
e2e_program() {
    e2e_check_tools
    DT_BUILD=${1:-${KES_WIN64_DIR:-$E2E_HERE/../../build/win64}}
    [ -d "$DT_BUILD" ] || dt_fail "build folder $DT_BUILD does not exist"
    DT_BUILD=$(cd "$DT_BUILD" && pwd)
    DT_PROGRAM=$DT_BUILD/Kestrune.exe
    [ -f "$DT_PROGRAM" ] || dt_fail "$DT_PROGRAM is missing: cmake --preset win64 && cmake --build build/win64"
}

# e2e_desktop: a fresh display and a fresh prefix (in TMPDIR: not an artefact), its Wine server ended with the run.
e2e_desktop() {
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/kes-e2e-$DT_NAME.XXXXXX")
    dt_end_wine_at_exit
    DT_FINAL_HOOKS+=(e2e_remove_work)
    dt_wine_env
    dt_start_xvfb
    e2e_make_prefix
}

# --- key observer ----------------------------------------------------------------------------------------

# Starts tools/keyobserver.exe logging to E2E_KEYLOG ("down|up <vk hex> injected|real" lines) and waits until its
# hook is in place.
e2e_start_keyobserver() {
    e2e_need_tool keyobserver
    E2E_KEYLOG=$E2E_C/e2e/keys.log
    rm -f "$E2E_KEYLOG"
    dt_bg "$DT_ART/keyobserver.log" "$DT_WINE" "$E2E_TOOLS_WIN\\keyobserver.exe" 'C:\e2e\keys.log'
    dt_wait 20 "the key observer's hook" grep -qs '^ready' "$E2E_KEYLOG"
}

# e2e_keys_seen PATTERN: number of key log lines matching an extended regular expression, e.g. '^down 5F injected'.
e2e_keys_seen() { tr -d '\r' 2>/dev/null <"$E2E_KEYLOG" | grep -Ec "$1" || true; }

# e2e_keys_injected: the injected events logged so far, as "down 12,down 09,up 09,up 12" (vk in hex).
e2e_keys_injected() { tr -d '\r' 2>/dev/null <"$E2E_KEYLOG" | awk '$3 == "injected" { printf "%s%s %s", n++ ? "," : "", $1, $2 }'; }

# e2e_tray_key_observed KEYS VK: presses KEYS (xdotool names) with the tray window focused and waits until the
# observer has seen the real key VK (hex) go up, so the program has been told about the press by then.
e2e_tray_key_observed() {
    local before
    before=$(e2e_keys_seen "^up $2 real")
    e2e_focus_tray
    e2e_xdo key "$1" || dt_fail "xdotool could not press $1"
    dt_wait 10 "the key observer to see $1" eval '[ "$(e2e_keys_seen "^up '"$2"' real")" -gt '"$before"' ]'
}

# e2e_wait_injected N SECONDS: waits until N injected events are logged, or SECONDS pass; never fails, so the
# caller can report a wrong sequence as what it is rather than as a time-out.
e2e_wait_injected() {
    dt_poll "$2" eval '[ "$(e2e_keys_seen " injected$")" -ge '"$1"' ]' || true
}

# e2e_open_prefs NAME: Prefs from the tray menu; the shown window and its controls (winspy lines) in E2E_PREFS,
# kept in window-NAME.txt.
e2e_open_prefs() {
    e2e_tray_menu "$DT_ART/menu-$1.png"
    e2e_menu_pick "$DT_ART/menu-$1.png" 1
    e2e_spy --exe Kestrune.exe --title Kestrune --visible --wait --timeout 15 >/dev/null ||
        dt_fail "Prefs did not show the preferences window"
    E2E_PREFS=$(e2e_spy --exe Kestrune.exe --title Kestrune --visible --children)
    printf '%s\n' "$E2E_PREFS" >"$DT_ART/window-$1.txt"
}
