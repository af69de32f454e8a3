#!/usr/bin/env bash
# Runs the seeded fault schedules of a build (control_port/test_control_port_fault_schedule_
# end_to_end) for a range of seeds, several test programs side by side, and names each seed that
# failed: run it again with the same range, or `FIRST FIRST`, or add it to the test's replays.
#
#     scripts/fault_schedules.sh [-b BUILD] [-j JOBS] FIRST LAST
#
#     -b BUILD    the build folder whose test program runs (build-test)
#     -j JOBS     how many test programs run at once, each every JOBS-th seed (4)
#
#     scripts/fault_schedules.sh 1 300
#     scripts/fault_schedules.sh -j 2 1234 1234
#
# A schedule takes 10 to 40 s; the runs' output goes to BUILD/Testing/fault-schedules-<time>-K.log,
# named at the end. The status is not 0 when any seed failed.
set -euo pipefail

build=build-test
jobs=4
usage() {
    sed -n '2,/^set -euo/p' "$0" | grep '^#' | sed 's/^# \{0,1\}//' >&2
    exit 2
}
while getopts "b:j:h" option; do
    case $option in
    b) build=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) usage ;;
    esac
done
shift $((OPTIND - 1))
[ $# -eq 2 ] || usage
first=$1
last=$2
for number in "$jobs" "$first" "$last"; do
    [[ $number =~ ^[0-9]+$ ]] || { echo "Not a number: $number" >&2; usage; }
done
[ "$jobs" -ge 1 ] && [ "$first" -le "$last" ] || usage
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "$build" 2>/dev/null && pwd) || { echo "No build folder $build" >&2; exit 2; }
program=$build/tests/tests_control_port
[ -x "$program" ] || { echo "No $program: build the tests first." >&2; exit 2; }

# What ctest hands every test (tests/CMakeLists.txt).
export QT_QPA_PLATFORM=offscreen QB_BUILD_DIR=$build QB_SOURCE_DIR=$here
export QB_TEST_DATA_DIR=$here/tests/data QTEST_FUNCTION_TIMEOUT=100000000
export QB_FAULT_SEEDS=$first-$last

stamp=$(date +%Y%m%d-%H%M%S)-$$
mkdir -p "$build/Testing"
pids=()
end_runs() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
}
trap end_runs EXIT
start=$EPOCHREALTIME
for ((k = 1; k <= jobs; k++)); do
    "$program" test_control_port_fault_schedule_end_to_end --part "$k/$jobs" \
        >"$build/Testing/fault-schedules-$stamp-$k.log" 2>&1 &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
pids=()
end=$EPOCHREALTIME

logs=("$build"/Testing/fault-schedules-"$stamp"-*.log)
count() { cat "${logs[@]}" | grep -c "^$1 *: .*aSeededSchedule(seed" || true; }
printf 'Seeds %s to %s: %s passed, %s failed\n' "$first" "$last" "$(count PASS)" \
    "$(count 'FAIL!')"
failed=$(cat "${logs[@]}" | grep -o '^FAIL! *: .*aSeededSchedule(seed [0-9]*' |
    grep -o '[0-9]*$' | sort -n | uniq | tr '\n' ' ')
[ -z "$failed" ] || { echo "Failed seeds: $failed"; status=1; }
printf 'Wall time %.0f s; output: %s\n' "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" \
    "$build/Testing/fault-schedules-$stamp-*.log"
exit $status
