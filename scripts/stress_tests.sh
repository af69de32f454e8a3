#!/usr/bin/env bash
# Runs chosen tests of a build again and again beside busy loops, all pinned to the same cores:
# a test that waits on how soon the event loop or a timer runs, rather than on the state it
# checks, fails here the way it would on a loaded CI machine of two cores.
#
#     scripts/stress_tests.sh [-b BUILD] [-c CORES] [-l LOOPS] [-n REPEATS] [-j JOBS]
#                             [-R REGEX] [-L LABEL] [-E REGEX] [-- CTEST_ARGUMENTS...]
#
#     -b BUILD    the build folder whose tests run (build-test)
#     -c CORES    the cores, as taskset takes them (0,1): the loops and the tests run on them
#     -l LOOPS    how many busy loops run beside the tests (2; 0 for none)
#     -n REPEATS  how many times each test runs, at most: ctest's --repeat until-fail, so a
#                 test stops at its first failure (20)
#     -j JOBS     how many tests ctest runs at once (4)
#     -R, -L, -E  ctest's selection: the tests whose name matches, those whose label (their
#                 folder) matches, and those left out; given together, a test must match each
#     after --    further arguments for ctest as they are
#
#     scripts/stress_tests.sh -c 0,1 -l 2 -n 20 -j 6 -L '^(link|control_port)$'
#     scripts/stress_tests.sh -n 10 -R '^app/.*_end_to_end'
#
# ctest's own output goes to BUILD/Testing/stress-<time>.log, named at the end; what is printed
# is how many times each test ran and passed, each test that failed, with its output's failing
# lines, and the wall time of the run. The
# status is ctest's: not 0 when any test failed, or none was selected. The loops, and ctest with
# the tests it runs, are ended however the script ends (Ctrl+C, kill).
set -euo pipefail

build=build-test
cores=0,1
loops=2
repeats=20
jobs=4
selection=()
usage() {
    sed -n '2,/^set -euo/p' "$0" | grep '^#' | sed 's/^# \{0,1\}//' >&2
    exit 2
}
while getopts "b:c:l:n:j:R:L:E:h" option; do
    case $option in
    b) build=$OPTARG ;;
    c) cores=$OPTARG ;;
    l) loops=$OPTARG ;;
    n) repeats=$OPTARG ;;
    j) jobs=$OPTARG ;;
    R | L | E) selection+=("-$option" "$OPTARG") ;;
    *) usage ;;
    esac
done
shift $((OPTIND - 1))
for number in "$loops" "$repeats" "$jobs"; do
    [[ $number =~ ^[0-9]+$ ]] || { echo "Not a number: $number" >&2; usage; }
done
[ "$repeats" -ge 1 ] && [ "$jobs" -ge 1 ] || { echo "-n and -j take 1 or more" >&2; usage; }
[ -f "$build/CTestTestfile.cmake" ] || {
    echo "No tests in $build: build it first (scripts/deps.sh, qb_configure)." >&2
    exit 2
}
command -v taskset >/dev/null || { echo "taskset (util-linux) is missing." >&2; exit 2; }
# The cores named must be there: taskset says so now rather than for each loop.
taskset -c "$cores" true || exit 2

busy=()
tests=
end_loops() {
    local pid
    # ctest and the tests it runs are a process group of their own: ended whole, also when
    # the script is stopped while they run. A Qt test takes SIGTERM as a crash and has gdb
    # print its stack first, which takes a while on a busy machine: it is then killed.
    if [ -n "$tests" ]; then
        kill -- "-$tests" 2>/dev/null || true
        for ((i = 0; i < 20; i++)); do
            kill -0 -- "-$tests" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL -- "-$tests" 2>/dev/null || true
        wait "$tests" 2>/dev/null || true
        tests=
    fi
    for pid in "${busy[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${busy[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    busy=()
}
trap end_loops EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
for ((i = 0; i < loops; i++)); do
    taskset -c "$cores" bash -c 'while :; do :; done' &
    busy+=($!)
done
echo "Busy loops on cores $cores: ${busy[*]:-none}"

log="$build/Testing/stress-$(date +%Y%m%d-%H%M%S).log"
mkdir -p "$build/Testing"
start=$EPOCHREALTIME
status=0
setsid taskset -c "$cores" ctest --test-dir "$build" -j "$jobs" --repeat "until-fail:$repeats" \
    --no-tests=error --output-on-failure "${selection[@]}" "$@" >"$log" 2>&1 &
tests=$!
wait "$tests" || status=$?
tests=
end=$EPOCHREALTIME
end_loops

# ctest's summary names each test that failed ("  12 - link/test_x (Failed)"); the lines its
# output flagged (QTest's FAIL! and the place that follows) say why.
summary=$(grep -E '^(Test project|[0-9]+% tests passed|No tests were found)' "$log" || true)
failed=$(sed -n '/^The following tests FAILED:/,/^Errors while running/p' "$log" |
    grep -E '^\s+[0-9]+ - ' || true)
echo "$summary" | grep -v '^Test project' || true
# Each run's line ("Test  #12: link/test_x ....   Passed    4.29 sec"): the runs of each test.
# (A test's last run is said with the count before it: "  3/25 Test  #12: ...".)
awk 'match($0, /^ *([0-9]+\/[0-9]+ )?Test +#[0-9]+: [^ ]+/) {
        name = substr($0, RSTART, RLENGTH); sub(/.*: /, "", name)
        runs[name]++; passed[name] += ($0 ~ /Passed/)
    }
    END { for (name in runs) printf "%4d runs, %4d passed  %s\n", runs[name], passed[name], name }' \
    "$log" | sort -k5
if [ -n "$failed" ]; then
    echo "Failed:"
    echo "$failed"
    grep -E '^(FAIL!|   Loc: |.*Failed +[0-9.]+ sec|.*\*\*\*(Timeout|Exception))' "$log" || true
fi
printf 'Wall time %.0f s; %s repeats at most, %s jobs, %s busy loops, cores %s\n' \
    "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" "$repeats" "$jobs" "$loops" "$cores"
echo "ctest's output: $log"
exit $status
