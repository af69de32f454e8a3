#!/usr/bin/env bash
# Runs .ci/run as CI does (CI=true) and prints how long each stage took: its wall time and the
# processor time (user and system) of everything it ran, then the whole run's. The stages are
# those test.sh and scripts/sanitize.sh name (qb_stage in scripts/deps.sh): the installs, each
# build and each test run.
#
#     scripts/ci_times.sh                  # this checkout
#     taskset -c 0,1 scripts/ci_times.sh   # as on a machine of two cores
#
# A measure of a cold run is taken in a fresh clone (git clone, then this script in it) with
# the compiler cache emptied first (ccache --clear); a second run in another fresh clone then
# shows what the cache saves.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/deps.sh"
record=$(mktemp)
trap 'rm -f "$record"' EXIT
export QB_STAGE_TIMES=$record CI=true
status=0
start=$EPOCHREALTIME
qb_children_cpu before
bash "$here/.ci/run" || status=$?
qb_children_cpu after
printf '%s\t%s\t%s\n' "whole .ci/run" "$(qb_seconds_between "$start" "$EPOCHREALTIME")" \
    "$(qb_seconds_between "$before" "$after")" >>"$record"
echo
echo "$(nproc) processors; .ci/run ended with status $status"
awk -F'\t' 'BEGIN { printf "%-34s %10s %10s\n", "stage", "wall s", "CPU s" }
    { printf "%-34s %10.0f %10.0f\n", $1, $2, $3 }' "$record"
exit $status
