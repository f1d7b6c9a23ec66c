# jobs.sh - sourced by the build, test and bench scripts: kes_jobs says how many jobs a build or a ctest
# run takes at once, KES_JOBS when set (a shared machine), else one per core.
kes_jobs() {
    case ${KES_JOBS:-} in
    '') nproc 2>/dev/null || echo 2 ;;
    *[!0-9]* | 0) echo "KES_JOBS must be a whole number of jobs, at least 1 (it is '$KES_JOBS')" >&2; return 1 ;;
    *) echo "$KES_JOBS" ;;
    esac
}
