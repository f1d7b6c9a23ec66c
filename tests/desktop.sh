# desktop.sh - the desktop harness of the three end-to-end suites (Wine, Linux on X11, Wayland), run.sh and bench.sh:
# logging and failure, bounded waits on what can be observed, a scenario's start with its artefact folder, the
# program started in the background, a marker saver, a private Xvfb display, a window manager and tray when asked,
# a watchdog, cleanup on every exit, the words of a screenshot, and where Wine lives.
#
# A scenario calls `dt_scenario "$@"` (its suite's lib.sh says how the suite's desktop comes up), then `dt_start`,
# the waits and checks, and ends with `dt_pass`. Other users call `dt_begin NAME` first (traps and the clock), then
# whatever they need of the rest. Every process started with dt_bg (or passed to dt_track) ends with the run, the
# last started first; DT_ART, when set, is where logs, screenshots and state files go.

DT_WINE=/usr/lib/wine/wine64
DT_WINESERVER=/usr/lib/wine/wineserver64

DT_NAME=${DT_NAME:-desktop}
DT_PIDS=()
DT_EXIT_HOOKS=()   # commands run at exit before the processes are ended
DT_FINAL_HOOKS=()  # commands run at exit after they have ended; DT_RC holds the exit status
DT_T0=${EPOCHREALTIME/./}

dt_ms() { echo $(((${EPOCHREALTIME/./} - DT_T0) / 1000)); }

# Where a helper's output goes: a log in DT_ART, or nowhere.
dt_logfile() { if [ -n "${DT_ART:-}" ]; then echo "$DT_ART/$1"; else echo /dev/null; fi; }

dt_log() {
    local ms
    ms=$(dt_ms)
    printf '[%s %d.%03ds] %s\n' "$DT_NAME" $((ms / 1000)) $((ms % 1000)) "$*" >&2
}

# dt_shot NAME: the screen in DT_ART/NAME.png: the X display's, or what the suite's DT_SUITE_SHOT FILE takes (a Wayland
# session has no X display).
dt_shot() {
    [ -n "${DT_ART:-}" ] || return 0
    if [ -n "${DT_SUITE_SHOT:-}" ]; then
        "$DT_SUITE_SHOT" "$DT_ART/$1.png" 2>/dev/null || true
    elif [ -n "${DISPLAY:-}" ]; then
        import -window root "$DT_ART/$1.png" 2>/dev/null || true
    fi
}

dt_fail() {
    DT_FAILED=1
    printf 'FAIL: %s: %s\n' "$DT_NAME" "$*" >&2
    dt_shot failure
    dt_state failure
    exit 1
}

# dt_state NAME: what the display held and what ran at a failure, so that a rare one shows its cause.
dt_state() {
    [ -n "${DT_ART:-}" ] || return 0
    if [ -n "${DISPLAY:-}" ]; then
        timeout 5 xwininfo -root -tree >"$DT_ART/$1-windows.txt" 2>&1 || true
    fi
    ps -eo pid,ppid,etime,stat,args >"$DT_ART/$1-processes.txt" 2>&1 || true
}

# --- processes ----------------------------------------------------------------------------------------------

# A zombie counts as gone: nobody may have reaped it yet, but it runs no more code.
dt_alive() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [ "${stat%% *}" != Z ]
}

dt_gone() { ! dt_alive "$1"; }

dt_track() { DT_PIDS+=("$@"); }

# dt_bg LOG COMMAND...: runs COMMAND in the background for the rest of the run; its pid is in DT_LAST_PID.
dt_bg() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 &
    DT_LAST_PID=$!
    DT_PIDS+=("$DT_LAST_PID")
}

# --- waiting ------------------------------------------------------------------------------------------------

# dt_poll SECONDS COMMAND...: polls COMMAND until it succeeds (0) or SECONDS pass (1).
dt_poll() {
    local end=$(($(dt_ms) + $1 * 1000))
    shift
    until "$@"; do
        [ "$(dt_ms)" -lt "$end" ] || return 1
        sleep 0.05
    done
}

# dt_wait SECONDS WHAT COMMAND...: as dt_poll, but the run fails when time is up.
dt_wait() {
    local limit=$1 what=$2
    shift 2
    dt_poll "$limit" "$@" && return 0
    dt_shot timeout
    dt_fail "timed out after ${limit}s waiting for $what"
}

# dt_holds SECONDS WHAT COMMAND...: COMMAND must keep succeeding for SECONDS (checking that nothing happens).
dt_holds() {
    local limit=$1 what=$2
    shift 2
    local end=$(($(dt_ms) + limit * 1000))
    while [ "$(dt_ms)" -lt "$end" ]; do
        "$@" || { dt_shot broken; dt_fail "$what stopped holding"; }
        sleep 0.25
    done
}

# --- the desktop --------------------------------------------------------------------------------------------

# dt_take_display NAME PID FDFILE LOG: the X server just started as PID, which writes its display number to FDFILE
# (-displayfd): kept for the cleanup, waited for, and made the run's DISPLAY once it answers.
dt_take_display() {
    local name=$1 fdfile=$3 log=$4
    DT_XVFB_PID=$2
    DT_PIDS+=("$DT_XVFB_PID")
    dt_display_told() { [ -s "$fdfile" ] || { dt_alive "$DT_XVFB_PID" || dt_fail "$name did not start (see $log)"; false; }; }
    dt_wait 15 "$name to choose a display" dt_display_told
    DISPLAY=":$(head -n1 "$fdfile")"
    export DISPLAY
    dt_wait 10 "the display $DISPLAY to answer" eval 'xdpyinfo >/dev/null 2>&1'
}

# dt_start_xvfb [SCREEN ARGUMENTS...]: a private X server (one 1024x768 screen unless told), its display in
# DISPLAY. -displayfd lets Xvfb take a free display itself, so parallel runs never race for a number.
dt_start_xvfb() {
    local fdfile log
    log=$(dt_logfile xvfb.log)
    fdfile=$(mktemp "${TMPDIR:-/tmp}/kes-xvfb.XXXXXX")
    [ $# -gt 0 ] || set -- -screen 0 1024x768x24
    # In a session of its own: a Ctrl+C meant for the run would end the X server under the programs, which
    # then die of the lost display instead of ending in good order. The run's cleanup ends it.
    setsid Xvfb -displayfd 3 "$@" -noreset -nolisten tcp 3>"$fdfile" >"$log" 2>&1 &
    dt_take_display Xvfb "$!" "$fdfile" "$log"
    rm -f "$fdfile"
    dt_log "Xvfb on $DISPLAY"
}

# dt_start_xorg_dummy OUTPUTS: instead of Xvfb, an X server on the dummy video driver with OUTPUTS RandR outputs of
# 1024x768 side by side, each a monitor with an output of its own as a graphics card gives them (a monitor that
# `xrandr --setmonitor` adds to Xvfb has none, and window managers that go by outputs, xfwm4 and KWin, see one
# screen). It runs as root (the run's own configuration, no input devices, sharing the console with any other).
dt_start_xorg_dummy() {
    local fdfile log conf i
    log=$(dt_logfile xorg.log)
    conf=$(mktemp -d "${TMPDIR:-/tmp}/kes-xorg.XXXXXX")
    cat >"$conf/xorg.conf" <<'CONF'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 65536
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 8192 768
    EndSubSection
EndSection
CONF
    fdfile=$conf/display
    mkdir "$conf/none"
    setsid Xorg -displayfd 3 -noreset -nolisten tcp -sharevts -novtswitch -config "$conf/xorg.conf" \
        -configdir "$conf/none" -logfile "$log" 3>"$fdfile" >/dev/null 2>&1 &
    dt_take_display Xorg "$!" "$fdfile" "$log"
    rm -rf "$conf"
    xrandr --newmode kes1024 63.50 1024 1072 1176 1328 768 771 775 798 -hsync +vsync
    xrandr --output DUMMY0 --mode 1024x768 || dt_fail "no first output on $DISPLAY"
    for ((i = 1; i < $1; i++)); do
        xrandr --addmode "DUMMY$i" kes1024 &&
            xrandr --output "DUMMY$i" --mode kes1024 --right-of "DUMMY$((i - 1))" || dt_fail "no output DUMMY$i"
    done
    # A full query probes the outputs: only then does one given a mode count as connected, and a window manager
    # that reads them without probing (xfwm4 through GTK) would pass over those that do not.
    [ "$(xrandr | grep -c '^DUMMY[0-9]* connected')" = "$1" ] || dt_fail "not $1 outputs connected: $(xrandr)"
    dt_log "Xorg on $DISPLAY, $1 outputs"
}

# The program asks the window manager about frames at its start: it must be there by then.
dt_start_wm() {
    dt_bg "$(dt_logfile openbox.log)" openbox
    dt_wait 10 "the window manager" eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
}

# A notification area at the top right, 120 by 24; its pid in DT_TRAY_PID.
dt_start_tray() {
    dt_bg "$(dt_logfile trayer.log)" trayer --edge top --align right --widthtype pixel --width 120 --height 24
    DT_TRAY_PID=$DT_LAST_PID
    dt_wait 10 "the tray" eval 'xdotool search --class trayer >/dev/null 2>&1'
}

# dt_ocr_words PNG X Y: the words tesseract reads in the picture (greyed and enlarged four times first: at twice
# it misreads a word now and then), as "word x y" lines with each word's centre in screen pixels (the picture's
# corner at X,Y).
dt_ocr_words() {
    convert "$1" -colorspace Gray -resize 400% "$1.ocr.png" &&
        tesseract "$1.ocr.png" "$1.ocr" tsv >/dev/null 2>&1 &&
        awk -F'\t' -v ox="$2" -v oy="$3" 'NR > 1 && $12 ~ /[A-Za-z]/ && $11 > 40 {
            print $12, ox + int(($7 + $9 / 2) / 4), oy + int(($8 + $10 / 2) / 4) }' "$1.ocr.tsv"
}

# --- Wine ---------------------------------------------------------------------------------------------------

# No Mono or Gecko prompts: nothing here needs them, and a prompt would wait for a user.
dt_wine_env() {
    export WINEDEBUG=${KES_WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe="
}

# dt_boot_prefix DIR: a new, fully booted prefix whose wineserver has ended (safe to copy).
dt_boot_prefix() {
    local dir=$1
    mkdir -p "$dir"
    (
        dt_wine_env
        export WINEPREFIX=$dir
        unset DISPLAY
        timeout 180 "$DT_WINE" wineboot -i &&
            # Wine has no font with the narrow metrics the designs' "MS Sans Serif" has on Windows;
            # this one, for that name alone, keeps the labels unclipped and the menus as they are.
            timeout 60 "$DT_WINE" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS Sans Serif' \
                /t REG_SZ /d 'Nimbus Sans Narrow' /f &&
            timeout 60 "$DT_WINESERVER" -w
    ) >"$dir.boot.log" 2>&1 || { cat "$dir.boot.log" >&2; return 1; }
    rm -f "$dir.boot.log"
}

# The Wine server of the prefix in WINEPREFIX ends with the run, taking every program of the prefix along.
dt_end_wine_at_exit() { DT_EXIT_HOOKS+=(dt_end_wine); }
dt_end_wine() {
    [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] || return 0
    timeout 20 "$DT_WINESERVER" -k >/dev/null 2>&1
    timeout 20 "$DT_WINESERVER" -w >/dev/null 2>&1
}

# --- sanitizers ---------------------------------------------------------------------------------------------

DT_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# dt_sanitizer_watch BINARY: when BINARY is built with AddressSanitizer (the linux-asan preset), every program of
# the run that is (it and its helpers, started later with this environment) writes its reports (AddressSanitizer,
# UBSan, and the leaks LeakSanitizer finds at its exit) to a folder of the run, and any report fails the run.
# After dt_begin, before the programs start. The folder is open to the session's other user (wayland.sh).
# DT_LSAN_SUPP, set before, names another suppressions file of tests/sanitizers than lsan.supp.
dt_sanitizer_watch() {
    # Not grep -q: ending the pipe early would count as a miss under pipefail.
    nm -D --defined-only "$1" 2>/dev/null | grep ' __asan_init$' >/dev/null || return 0
    DT_SAN_DIR=$(mktemp -d "${TMPDIR:-/tmp}/kes-sanitizer.XXXXXX")
    chmod 1777 "$DT_SAN_DIR"
    local supp=$DT_HERE/sanitizers
    export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:log_path=$DT_SAN_DIR/asan"
    export LSAN_OPTIONS="suppressions=$supp/${DT_LSAN_SUPP:-lsan.supp}:print_suppressions=0"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$DT_SAN_DIR/ubsan"
    DT_FINAL_HOOKS+=(dt_sanitizer_verdict)
    dt_log "sanitized build: reports go to $DT_SAN_DIR"
}
dt_sanitizer_verdict() {
    local f found=
    for f in "$DT_SAN_DIR"/*; do
        [ -s "$f" ] || continue
        found=1
        echo "FAIL: $DT_NAME: sanitizer report ${f##*/}:" >&2
        cat "$f" >&2
        [ -z "${DT_ART:-}" ] || cp "$f" "$DT_ART/" 2>/dev/null
    done
    rm -rf "$DT_SAN_DIR"
    [ -z "$found" ] || { DT_RC=1; DT_FAILED=1; }
}

# --- life cycle ---------------------------------------------------------------------------------------------

dt_cleanup() {
    DT_RC=$?
    trap - EXIT INT TERM
    set +e
    local i h
    for h in "${DT_EXIT_HOOKS[@]}"; do $h; done
    [ -z "${DT_WATCHDOG_PID:-}" ] || kill "$DT_WATCHDOG_PID" 2>/dev/null
    for ((i = ${#DT_PIDS[@]} - 1; i >= 0; i--)); do
        dt_alive "${DT_PIDS[i]}" && kill "${DT_PIDS[i]}" 2>/dev/null
    done
    wait 2>/dev/null
    for h in "${DT_FINAL_HOOKS[@]}"; do $h; done
    [ "$DT_RC" -eq 0 ] || [ -n "${DT_FAILED:-}" ] || echo "FAIL: $DT_NAME: stopped (exit $DT_RC)" >&2
    [ "$DT_RC" -eq 0 ] || [ -z "${DT_ART:-}" ] || echo "$DT_NAME: logs, screenshots and state files in $DT_ART" >&2
    exit "$DT_RC"
}

# dt_watchdog SECONDS: the run ends itself (running its cleanup) when still going after SECONDS, well before an
# outer time-out would kill it without one.
dt_watchdog() {
    local limit=$1 main=$BASHPID
    (
        trap 'kill "$sp" 2>/dev/null; exit 0' TERM
        sleep "$limit" &
        sp=$!
        wait "$sp"
        echo "FAIL: $DT_NAME: still running after ${limit}s, stopping it" >&2
        kill -TERM "$main"
    ) &
    DT_WATCHDOG_PID=$!
}

# dt_begin NAME: the run's name, its clock and the traps that clean up after it however it ends.
dt_begin() {
    DT_NAME=$1
    DT_T0=${EPOCHREALTIME/./}
    trap dt_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

# --- a scenario ---------------------------------------------------------------------------------------------
#
# A suite's lib.sh sets DT_SUITE (the first part of its tests' names: e2e, linux, wayland), DT_SUITE_LIMIT (the
# watchdog's seconds) and names its functions: DT_SUITE_PROGRAM ARG finds the program under test from the scenario's
# argument (DT_PROGRAM, and DT_BUILD, the build folder it came from) or fails; DT_SUITE_DESKTOP brings up the desktop
# it runs on and says how dt_start runs the program; DT_SUITE_BEFORE_START and DT_SUITE_READY, when named, run before
# and after each dt_start (the latter waits until the program can be driven).

# dt_artifacts NAME BUILD_DIR: the run's folder for logs, screenshots and state files, emptied, in DT_ART:
# KES_ARTIFACTS when set (ctest sets it for each test), else BUILD_DIR/artifacts/NAME.
dt_artifacts() {
    DT_ART=${KES_ARTIFACTS:-$2/artifacts/$1}
    case $DT_ART in
    / | "$HOME" | "$HOME/") echo "FAIL: $1: will not empty $DT_ART for artefacts" >&2; exit 1 ;;
    esac
    rm -rf "$DT_ART"
    mkdir -p "$DT_ART" || { echo "FAIL: $1: cannot make the artefact folder $DT_ART" >&2; exit 1; }
    DT_ART=$(cd "$DT_ART" && pwd)
}

# dt_scenario [PROGRAM]: the start of a scenario named DT_SUITE.FILE after its script (DT_SCENARIO, when set, names it
# instead): the program found, a fresh artefact folder, the traps, the sanitizer watch, the watchdog (KES_E2E_LIMIT
# seconds when set) and the suite's desktop.
dt_scenario() {
    DT_NAME=$DT_SUITE.${DT_SCENARIO:-$(basename "$0" .sh)}
    "$DT_SUITE_PROGRAM" "${1:-}"
    dt_artifacts "$DT_NAME" "$DT_BUILD"
    dt_begin "$DT_NAME"
    dt_sanitizer_watch "$DT_PROGRAM"
    # Ended from inside (its cleanup running) well before ctest's time-out would kill it without one.
    dt_watchdog "${KES_E2E_LIMIT:-$DT_SUITE_LIMIT}"
    DT_KES_LOG=$DT_ART/kestrune.log
    "$DT_SUITE_DESKTOP"
}

# dt_native_program [KESTRUNE_BINARY]: the native program as the Linux suites find it (their DT_SUITE_PROGRAM): the
# binary given, else kestrune in KES_LINUX_DIR or build/linux.
dt_native_program() {
    DT_PROGRAM=${1:-${KES_LINUX_DIR:-$DT_HERE/../build/linux}/kestrune}
    [[ "$DT_PROGRAM" = /* ]] || DT_PROGRAM=$PWD/$DT_PROGRAM  # the program runs from a folder of its own
    [ -x "$DT_PROGRAM" ] || { echo "FAIL: $DT_NAME: missing $DT_PROGRAM (build the linux preset)" >&2; exit 1; }
    DT_BUILD=$(dirname "$DT_PROGRAM")
}

dt_pass() {
    dt_log "passed"
    echo "PASS: $DT_NAME"
    exit 0
}

# --- the program under test ---------------------------------------------------------------------------------

# How the suite's desktop runs it: DT_KES_CMD the command (DT_PROGRAM as it is at each start when empty, so that a
# scenario may run a copy), DT_KES_PREFIX what comes before the environment given to dt_start (the session's user,
# say), DT_KES_CWD its working folder; DT_KES_LOG_EACH=1 gives each start a log of its own (kestrune-N.log) instead
# of one for all (kestrune.log).
DT_KES_PREFIX=()
DT_KES_CMD=()
DT_STARTS=0

# dt_start [ENV=VALUE...]: the program in the background with ENV added to its environment, then the suite's wait
# (DT_SUITE_READY); its pid in DT_KES, its output in DT_KES_LOG, the starts counted in DT_STARTS.
dt_start() {
    [ -z "${DT_SUITE_BEFORE_START:-}" ] || "$DT_SUITE_BEFORE_START"
    DT_STARTS=$((DT_STARTS + 1))
    [ -z "${DT_KES_LOG_EACH:-}" ] || DT_KES_LOG=$DT_ART/kestrune-$DT_STARTS.log
    # The subshell execs the program (env and the prefix exec in turn), so $! is the program's own process.
    local cmd=("${DT_KES_CMD[@]}")
    [ ${#cmd[@]} -gt 0 ] || cmd=("$DT_PROGRAM")
    (cd "$DT_KES_CWD" && exec "${DT_KES_PREFIX[@]}" env "$@" "${cmd[@]}") >>"$DT_KES_LOG" 2>&1 &
    DT_KES=$!
    DT_PIDS+=("$DT_KES")
    dt_log "started the program #$DT_STARTS (pid $DT_KES)"
    [ -z "${DT_SUITE_READY:-}" ] || "$DT_SUITE_READY"
}

# dt_marker_saver: a saver command that adds a line to a file each time it runs; its path in DT_SAVER. It lives in
# DT_SAVER_DIR (DT_ART unless the suite says), owned by DT_SAVER_OWNER when set (a user the program runs as).
dt_marker_saver() {
    local dir=${DT_SAVER_DIR:-$DT_ART}
    DT_SAVER=$dir/saver.sh
    DT_SAVER_RAN=$dir/saver.ran
    printf '#!/bin/sh\necho ran >>"%s"\n' "$DT_SAVER_RAN" >"$DT_SAVER"
    chmod 755 "$DT_SAVER"
    [ -z "${DT_SAVER_OWNER:-}" ] || chown "$DT_SAVER_OWNER" "$DT_SAVER"
}
# dt_saver_runs: how many times the marker saver has run.
dt_saver_runs() { [ -f "$DT_SAVER_RAN" ] && wc -l <"$DT_SAVER_RAN" || echo 0; }

# The entries of the program's tray menu, top to bottom.
DT_QUIT=0 DT_PREFS=1 DT_WINLOOP=2 DT_POWER=3 DT_TRANSPARENCY=4 DT_LOCKOUT=5 DT_STANDBY=6
