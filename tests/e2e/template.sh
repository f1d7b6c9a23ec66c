#!/usr/bin/env bash
# Makes or removes the booted Wine prefix that scenarios copy (KES_E2E_TEMPLATE), so each run boots Wine once.
# usage: template.sh create DIR | template.sh remove DIR
set -u
source "$(dirname "$0")/lib.sh"
DT_NAME=e2e.template
action=${1:-}
dir=${2:-}
[ -n "$action" ] && [ -n "$dir" ] || { echo "usage: $0 create|remove DIR" >&2; exit 2; }
case $action in
create)
    e2e_check_tools
    if KES_E2E_TEMPLATE=$dir e2e_template_usable; then
        dt_log "template prefix $dir is ready"
        exit 0
    fi
    rm -rf "$dir"
    # An interrupted boot leaves a wineserver behind and a half-made folder that must not pass for a template.
    trap 'rc=$?; WINEPREFIX=$dir timeout 20 "$DT_WINESERVER" -k 2>/dev/null; [ $rc -eq 0 ] || rm -rf "$dir"; exit $rc' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    dt_log "booting template prefix $dir"
    e2e_boot_prefix "$dir" || { rm -rf "$dir"; dt_fail "wineboot -i failed"; }
    dt_log "template prefix ready"
    ;;
remove)
    # Only a folder that this script made is removed.
    if [ -f "$dir/.kes-e2e-template" ]; then rm -rf "$dir"; fi
    ;;
*)
    echo "usage: $0 create|remove DIR" >&2
    exit 2
    ;;
esac
