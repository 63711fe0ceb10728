# SPDX-License-Identifier: GPL-3.0-or-later
# Timed stages for .ci/run and scripts/check, sourced by both: `stage NAME COMMAND...` runs
# one, prints its time and exit code, and on a failure prints every time so far and exits
# with that code; `report` prints them all at the end.
timings=""
run_start=$(date +%s)
stage_title=${stage_title:-stage}

report() {
    printf '\n==> %s times (s)\n%b' "$stage_title" "$timings"
    printf '    total: %ss\n' "$(($(date +%s) - run_start))"
}

stage() {
    name=$1
    shift
    printf '\n==> %s: %s\n' "$name" "$*"
    start=$(date +%s)
    status=0
    "$@" || status=$?
    seconds=$(($(date +%s) - start))
    timings="$timings    $name: ${seconds}s\n"
    printf '==> %s: %ss, exit %s\n' "$name" "$seconds" "$status"
    if [ "$status" -ne 0 ]; then
        report
        echo "==> FAILED in stage $name"
        exit "$status"
    fi
}
