#!/usr/bin/env bash
# bench.sh - Kestrune.exe against the bare Win32 baseline (bench/baseline.cpp) under one Wine on one Xvfb: one table.
#
#   scripts/bench.sh [--minutes N] [--no-build]
#
# Rows: exe sizes (win64 and win32 builds), private memory and RSS 30 s after start (also against the baseline
# built with Kestrune's manifest, bench/baseline_manifest.rc: what declaring visual styles and DPI awareness
# costs any program), CPU and context switches
# of each process over an idle stretch (N minutes, 3 by default) with the wake-ups per minute they imply
# (every switch counts: a request to the wine server wakes the server, which often preempts the caller
# before it would block, so the voluntary/involuntary split only follows the machine's load),
# start to tray icon shown (median of 3) and F4 pressed to saver process started (median of 5). Each row gives
# Kestrune, the baseline and their ratio. The table is Markdown, ready for the README.
#
# Order: sizes; then each program alone (both take F4): a warm-up start, three timed starts taking turns,
# five F4 presses; then both side by side for memory and the idle stretch (the baseline's hotkey moved to F5
# so that both still hold one), the manifest baseline beside them for memory only (on F6). The mouse stays still throughout; Kestrune's idle threshold is set out of
# reach so its ticks only press the keep-awake key, as the baseline's do.
set -uo pipefail
export LC_ALL=C

ROOT=$(cd "$(dirname "$0")/.." && pwd)
MINUTES=3
BUILD=1
while [ $# -gt 0 ]; do
    case $1 in
    --minutes) MINUTES=${2:?--minutes needs a number}; shift 2 ;;
    --minutes=*) MINUTES=${1#*=}; shift ;;
    --no-build) BUILD=0; shift ;;
    -h | --help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
    *) echo "bench.sh: unknown argument $1 (try --help)" >&2; exit 2 ;;
    esac
done
case $MINUTES in '' | *[!0-9]* | 0) echo "bench.sh: --minutes takes a whole number of minutes, at least 1" >&2; exit 2 ;; esac

bash "$ROOT/scripts/setup.sh" bench
if [ "$BUILD" = 1 ]; then
    source "$ROOT/scripts/jobs.sh"
    jobs=$(kes_jobs) || exit 2
    for preset in win64 win32; do
        targets=(Kestrune baseline)
        [ "$preset" = win64 ] && targets+=(baseline_manifest marker winspy)
        echo "building the $preset preset ($preset: ${targets[*]})" >&2
        (cd "$ROOT" && cmake --preset "$preset" >/dev/null && cmake --build "build/$preset" -j"$jobs" --target "${targets[@]}" >/dev/null) ||
            { echo "bench.sh: the $preset build failed" >&2; exit 1; }
    done
fi
for f in win64/Kestrune win64/baseline win64/baseline_manifest win64/marker win64/winspy win32/Kestrune win32/baseline; do
    [ -f "$ROOT/build/$f.exe" ] || { echo "bench.sh: build/$f.exe is missing (run without --no-build)" >&2; exit 1; }
done

source "$ROOT/tests/e2e/lib.sh"
IDLE_S=$((MINUTES * 60))
KES_E2E_LIMIT=$((IDLE_S + 900))
DT_SCENARIO=bench dt_scenario "$ROOT/build/win64"

BASELINE_DIR=$E2E_C/bench
mkdir -p "$BASELINE_DIR"
cp "$DT_BUILD/baseline.exe" "$BASELINE_DIR/baseline.exe"
cp "$DT_BUILD/baseline_manifest.exe" "$BASELINE_DIR/baseline_manifest.exe"
cp "$DT_BUILD/Kestrune.exe" "$E2E_KES_DIR/Kestrune.exe"
# Never reached idle threshold; the keep-awake key the baseline presses too.
printf '[Form1]\r\nIdleMouseMinutes.Text=30000\r\nComboBox2.Text=5F\r\n' >"$DT_INI"

# --- measuring -------------------------------------------------------------------------------------------

now_us() { echo "${EPOCHREALTIME/./}"; }

# bench_start kestrune|baseline|baseline_manifest [ARGS...]: the program's Unix pid (the Windows process
# itself) in BENCH_PID.
bench_start() {
    local which=$1 dir exe
    shift
    if [ "$which" = kestrune ]; then dir=$E2E_KES_DIR exe=$E2E_KES_WIN; else dir=$BASELINE_DIR exe="C:\\bench\\$which.exe"; fi
    (cd "$dir" && exec "$DT_WINE" "$exe" "$@") >>"$DT_ART/$which.log" 2>&1 &
    BENCH_PID=$!
    dt_track "$BENCH_PID"
}

# Ends the program as a crash would (nothing is saved) and waits until Wine has taken its icon away.
bench_stop() {
    kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null  # reaped here, so bash does not report the kill
    dt_wait 15 "pid $1 to end" dt_gone "$1"
    dt_wait 15 "the tray to empty" eval '[ -z "$(e2e_tray_id)" ]'
}

# bench_start_ms kestrune|baseline: start to the tray icon shown, in ms, in BENCH_MS; the program keeps running.
bench_start_ms() {
    [ -z "$(e2e_tray_id)" ] || dt_fail "the tray is not empty before starting $1"
    local t0 end=$((SECONDS + 60))
    t0=$(now_us)
    bench_start "$1"
    until [ -n "$(e2e_tray_id)" ]; do
        [ "$SECONDS" -lt "$end" ] || dt_fail "$1 showed no tray icon within 60 s"
        sleep 0.01
    done
    BENCH_MS=$((($(now_us) - t0) / 1000))
}

# Lines the marker saver has logged so far, in RUNS (no subshell, so polling stays cheap).
bench_count_runs() {
    local lines=()
    [ -f "$E2E_SAVER.ran" ] && mapfile -t lines <"$E2E_SAVER.ran"
    RUNS=${#lines[@]}
}

# F4 pressed (the tray focused first, as Wine needs) to the marker's line, in ms, in BENCH_MS.
bench_f4_ms() {
    local before t0 end=$((SECONDS + 30))
    bench_count_runs
    before=$RUNS
    e2e_focus_tray
    t0=$(now_us)
    e2e_xdo key F4 || dt_fail "xdotool could not press F4"
    until bench_count_runs && [ "$RUNS" -gt "$before" ]; do
        [ "$SECONDS" -lt "$end" ] || dt_fail "$1: no saver start within 30 s of F4"
        sleep 0.005
    done
    BENCH_MS=$((($(now_us) - t0) / 1000))
}

# "private rss" in KB from smaps_rollup.
bench_memory() {
    awk '/^Private_(Clean|Dirty):/ { p += $2 } /^Rss:/ { r = $2 } END { print p + 0, r + 0 }' "/proc/$1/smaps_rollup"
}

# "ticks run_ns voluntary nonvoluntary" of the whole process: ticks (utime + stime) from stat, which counts
# every thread; the rest summed over the threads alive now.
bench_cpu() {
    local stat f ns=0 vol=0 invol=0 a k v
    stat=$(cat "/proc/$1/stat") || return 1
    read -r -a a <<<"${stat##*) }"
    for f in /proc/"$1"/task/*; do
        read -r k _ <"$f/schedstat" && ns=$((ns + k))
        while read -r k v; do
            case $k in
            voluntary_ctxt_switches:) vol=$((vol + v)) ;;
            nonvoluntary_ctxt_switches:) invol=$((invol + v)) ;;
            esac
        done <"$f/status"
    done
    echo "$((a[11] + a[12])) $ns $vol $invol"
}

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

kb() { echo $((($(stat -c %s "$1") + 512) / 1024)); }

# --- sizes -------------------------------------------------------------------------------------------------

declare -A K B M
K[size64]=$(kb "$ROOT/build/win64/Kestrune.exe") B[size64]=$(kb "$ROOT/build/win64/baseline.exe")
K[size32]=$(kb "$ROOT/build/win32/Kestrune.exe") B[size32]=$(kb "$ROOT/build/win32/baseline.exe")
IMPORTS=$(x86_64-w64-mingw32-objdump -p "$ROOT/build/win64/Kestrune.exe" 2>/dev/null | sed -n 's/^\s*DLL Name: //p' | tr '\n' ' ')

# --- each alone: start and F4 -------------------------------------------------------------------------

e2e_install_marker_saver
e2e_boot_desktop
for p in kestrune baseline; do
    bench_start_ms "$p"
    dt_log "warm-up start of $p: $BENCH_MS ms"
    bench_stop "$BENCH_PID"
done

starts_k=() starts_b=()
for i in 1 2 3; do
    bench_start_ms kestrune
    starts_k+=("$BENCH_MS")
    bench_stop "$BENCH_PID"
    bench_start_ms baseline
    starts_b+=("$BENCH_MS")
    bench_stop "$BENCH_PID"
    dt_log "start $i: Kestrune ${starts_k[-1]} ms, baseline ${starts_b[-1]} ms"
done
K[start]=$(median "${starts_k[@]}") B[start]=$(median "${starts_b[@]}")

for p in kestrune baseline; do
    bench_start_ms "$p"
    sleep 2  # the hotkey is registered with the icon; let start-up work settle first
    f4=()
    for i in 1 2 3 4 5; do
        bench_f4_ms "$p"
        f4+=("$BENCH_MS")
        sleep 1
    done
    dt_log "F4 to saver, $p: ${f4[*]} ms"
    if [ "$p" = kestrune ]; then K[f4]=$(median "${f4[@]}"); else B[f4]=$(median "${f4[@]}"); fi
    bench_stop "$BENCH_PID"
done

# --- side by side: memory and the idle stretch ----------------------------------------------------------

bench_count_runs
runs_before_idle=$RUNS
t_start=$SECONDS
bench_start kestrune
KPID=$BENCH_PID
bench_start baseline /key:74
BPID=$BENCH_PID
bench_start baseline_manifest /key:75
MPID=$BENCH_PID
dt_wait 60 "the three tray icons" e2e_tray_has_icons 3
dt_shot side-by-side
[ $((t_start + 30 - SECONDS)) -le 0 ] || sleep $((t_start + 30 - SECONDS))
read -r K[priv] K[rss] <<<"$(bench_memory "$KPID")"
read -r B[priv] B[rss] <<<"$(bench_memory "$BPID")"
read -r M[priv] M[rss] <<<"$(bench_memory "$MPID")"
kill -9 "$MPID" 2>/dev/null  # measured; the idle stretch is Kestrune's and the bare baseline's
wait "$MPID" 2>/dev/null
read -r k0t k0n k0v k0i <<<"$(bench_cpu "$KPID")"
read -r b0t b0n b0v b0i <<<"$(bench_cpu "$BPID")"
dt_log "memory at 30 s: Kestrune ${K[priv]}/${K[rss]} KB, baseline ${B[priv]}/${B[rss]} KB, with manifest ${M[priv]}/${M[rss]} KB; idle for $MINUTES min"
sleep "$IDLE_S"
dt_alive "$KPID" || dt_fail "Kestrune.exe ended during the idle stretch"
dt_alive "$BPID" || dt_fail "baseline.exe ended during the idle stretch"
read -r k1t k1n k1v k1i <<<"$(bench_cpu "$KPID")"
read -r b1t b1n b1v b1i <<<"$(bench_cpu "$BPID")"
bench_count_runs
[ "$RUNS" -eq "$runs_before_idle" ] || dt_fail "a screen saver started during the idle stretch: not idle"

K[ticks]=$((k1t - k0t)) B[ticks]=$((b1t - b0t))
K[cpums]=$(((k1n - k0n) / 1000000)) B[cpums]=$(((b1n - b0n) / 1000000))
K[ctx]=$((k1v - k0v + k1i - k0i)) B[ctx]=$((b1v - b0v + b1i - b0i))

# --- the table ---------------------------------------------------------------------------------------------

row() {  # row LABEL KESTRUNE BASELINE [DECIMALS]
    awk -v l="$1" -v k="$2" -v b="$3" -v d="${4:-0}" 'BEGIN {
        if (b + 0 != 0) r = sprintf("%.2f", k / b); else if (k + 0 == 0) r = "1.00"; else r = "-"
        printf "| %s | %.*f | %.*f | %s |\n", l, d, k, d, b, r }'
}

{
    echo "scripts/bench.sh --minutes $MINUTES, $(date -u '+%Y-%m-%d %H:%M UTC'), $("$DT_WINE" --version), $(nproc) CPUs"
    echo
    echo "| measure | Kestrune | baseline | ratio |"
    echo "|---|---:|---:|---:|"
    row "exe size, win64 (KB)" "${K[size64]}" "${B[size64]}"
    row "exe size, win32 (KB)" "${K[size32]}" "${B[size32]}"
    row "private memory after 30 s (KB)" "${K[priv]}" "${B[priv]}"
    row "RSS after 30 s (KB)" "${K[rss]}" "${B[rss]}"
    row "private memory after 30 s, against the baseline with Kestrune's manifest (KB)" "${K[priv]}" "${M[priv]}"
    row "RSS after 30 s, against the baseline with Kestrune's manifest (KB)" "${K[rss]}" "${M[rss]}"
    row "CPU ticks over $MINUTES min idle" "${K[ticks]}" "${B[ticks]}"
    row "CPU time over $MINUTES min idle (ms)" "${K[cpums]}" "${B[cpums]}"
    row "context switches over $MINUTES min idle" "${K[ctx]}" "${B[ctx]}"
    row "wake-ups per minute" "$(awk -v v="${K[ctx]}" -v m="$MINUTES" 'BEGIN { print v / m }')" \
        "$(awk -v v="${B[ctx]}" -v m="$MINUTES" 'BEGIN { print v / m }')" 1
    row "start to tray icon (ms, median of 3)" "${K[start]}" "${B[start]}"
    row "F4 to saver started (ms, median of 5)" "${K[f4]}" "${B[f4]}"
    echo
    echo "Starts (ms): Kestrune ${starts_k[*]}, baseline ${starts_b[*]}. Kestrune.exe (win64) imports: $IMPORTS"
} | tee "$ROOT/build/bench.md"
dt_log "done"
exit 0
