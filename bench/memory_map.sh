#!/usr/bin/env bash
# memory_map.sh - where Kestrune.exe's private memory goes, beside the bare baseline's, from /proc/PID/smaps.
#
#   bench/memory_map.sh [--prefs] [BUILD_DIR]   (default build/win64: Kestrune.exe, baseline.exe, baseline_manifest.exe)
#
# Starts the three side by side under one Wine on a private Xvfb (the mouse still, Kestrune's idle threshold
# out of reach), waits 30 s, then sums Private_Clean + Private_Dirty per mapping (each DLL or program file, the
# heap, anonymous memory) for each process and prints the mappings where Kestrune and the bare baseline differ
# by 8 KB or more, largest first, with the baseline built with Kestrune's manifest beside them. With --prefs,
# Prefs is then opened from the tray menu, and 10 s later the mappings of Kestrune that grew by 8 KB or more
# follow: what showing a window costs.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PREFS=0
[ "${1:-}" = --prefs ] && { PREFS=1; shift; }
source "$ROOT/tests/e2e/lib.sh"
DT_SCENARIO=memory_map dt_scenario "${1:-$ROOT/build/win64}"
mkdir -p "$E2E_C/bench"
cp "$DT_BUILD/baseline.exe" "$DT_BUILD/baseline_manifest.exe" "$E2E_C/bench/"
cp "$DT_BUILD/Kestrune.exe" "$E2E_KES_DIR/Kestrune.exe"
printf '[Form1]\r\nIdleMouseMinutes.Text=30000\r\nComboBox2.Text=5F\r\n' >"$DT_INI"
e2e_boot_desktop
dt_start
# Its icon first in the tray, so the tray menu opened for --prefs is its.
dt_wait 60 "Kestrune's tray icon" e2e_tray_has_icons 1
(cd "$E2E_C/bench" && exec "$DT_WINE" 'C:\bench\baseline.exe' /key:74) >/dev/null 2>&1 &
base_pid=$!
dt_track "$base_pid"
(cd "$E2E_C/bench" && exec "$DT_WINE" 'C:\bench\baseline_manifest.exe' /key:75) >/dev/null 2>&1 &
manifest_pid=$!
dt_track "$manifest_pid"
sleep 30

# mapping -> private KB, one "KB NAME" line per mapping name.
private_by_mapping() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6 ? $6 : "[anonymous]"); sub(/.*\//, "", name) }
         /^Private_(Clean|Dirty):/ { kb[name] += $2 }
         END { for (n in kb) if (kb[n]) print kb[n], n }' "/proc/$1/smaps"
}
private_by_mapping "$DT_KES" | sort -k2 >"$DT_ART/kestrune.map"
private_by_mapping "$base_pid" | sort -k2 >"$DT_ART/baseline.map"
private_by_mapping "$manifest_pid" | sort -k2 >"$DT_ART/manifest.map"
printf '%8s %8s %8s %8s  %s\n' Kestrune baseline manifest extra mapping
join -1 2 -2 2 -a 1 -a 2 -e 0 -o 0,1.1,2.1 "$DT_ART/kestrune.map" "$DT_ART/baseline.map" |
    join -1 1 -2 2 -a 1 -a 2 -e 0 -o 0,1.2,1.3,2.1 - "$DT_ART/manifest.map" |
    awk '{ d = $2 - $3; tk += $2; tb += $3; tm += $4
           if (d >= 8 || d <= -8) printf "%8d %8d %8d %8d  %s\n", $2, $3, $4, d, $1 }
         END { printf "%8d %8d %8d %8d  %s\n", tk, tb, tm, tk - tb, "(all, KB)" }' | sort -k4 -rn
[ "$PREFS" = 1 ] || dt_pass

e2e_open_prefs memory
sleep 10
private_by_mapping "$DT_KES" | sort -k2 >"$DT_ART/kestrune-prefs.map"
echo
printf '%8s %8s %8s  %s\n' hidden Prefs grown mapping
join -1 2 -2 2 -a 1 -a 2 -e 0 -o 0,1.1,2.1 "$DT_ART/kestrune.map" "$DT_ART/kestrune-prefs.map" |
    awk '{ d = $3 - $2; th += $2; tp += $3; if (d >= 8 || d <= -8) printf "%8d %8d %8d  %s\n", $2, $3, d, $1 }
         END { printf "%8d %8d %8d  %s\n", th, tp, tp - th, "(all, KB)" }' | sort -k3 -rn
dt_pass
