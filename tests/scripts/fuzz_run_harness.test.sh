#!/usr/bin/env bash
# fuzz/run_harness.sh, the fuzz harnesses' test: it passes a clean run and says how many inputs
# it ran, how many a second and the coverage it reached; it fails a harness that is not built, a
# crash (keeping the input), a sanitizer report the harness went on after, and a run that does
# not say what it ran. The harnesses are stand-ins that print what libFuzzer prints.
set -euo pipefail

src="${QB_SOURCE_DIR:?QB_SOURCE_DIR not set}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL $*"; exit 1; }

# The script beside seeds of its own: two seeds for the stand-in harness "standin_fuzz".
mkdir -p "$work/fuzz/seeds/standin_fuzz" "$work/run"
cp "$src/fuzz/run_harness.sh" "$work/fuzz/"
printf 'a' >"$work/fuzz/seeds/standin_fuzz/one"
printf 'b' >"$work/fuzz/seeds/standin_fuzz/two"

# standin CASE: a harness that prints a run of two seeds and 1234 inputs, then does as CASE says.
standin() {
    cat >"$work/standin_fuzz" <<SH
#!/usr/bin/env bash
case_=$1
artifacts=""
for argument in "\$@"; do
    case \$argument in -artifact_prefix=*) artifacts=\${argument#-artifact_prefix=} ;; esac
done
echo "INFO: Seed: 1"
echo "INFO:        2 files found in seeds"
echo "INFO: seed corpus: files: 2 min: 1b max: 1b total: 2b rss: 40Mb"
echo "#3	INITED cov: 310 ft: 512 corp: 2/2b exec/s: 0 rss: 41Mb"
case \$case_ in
crash)
    echo "==1== ERROR: libFuzzer: deadly signal"
    printf 'xyz' >"\${artifacts}crash-0123"
    exit 1 ;;
report)
    echo "src/civ/Bcd.cpp:12:5: runtime error: signed integer overflow"
    echo "SUMMARY: UndefinedBehaviorSanitizer: undefined-behavior src/civ/Bcd.cpp:12:5" ;;
silent)
    exit 0 ;;
esac
echo "#1234	DONE   cov: 4321 ft: 8765 corp: 40/900b lim: 100 exec/s: 123 rss: 300Mb"
echo "stat::number_of_executed_units: 1234"
echo "stat::average_exec_per_sec:     123"
SH
    chmod +x "$work/standin_fuzz"
}

# run CASE: the script's output, and its status in $status.
run() {
    standin "$1"
    status=0
    output=$(cd "$work/run" && bash "$work/fuzz/run_harness.sh" "$work/standin_fuzz" 10 2>&1) ||
        status=$?
}

run clean
[ $status -eq 0 ] || fail "a clean run fails: $output"
grep -qx 'standin_fuzz: 1234 inputs in 10 s, 123 a second; coverage cov 4321, ft 8765' <<<"$output" ||
    fail "a clean run does not say its inputs and coverage: $output"

run crash
[ $status -ne 0 ] || fail "a crash passes: $output"
[ "$(cat "$work/run/standin_fuzz-crash-0123" 2>/dev/null)" = xyz ] ||
    fail "the input of a crash is not kept beside the test: $output"

run report
[ $status -ne 0 ] || fail "a sanitizer report the harness went on after passes: $output"
grep -q 'runtime error: signed integer overflow' <<<"$output" ||
    fail "the sanitizer report is not shown: $output"

run silent
[ $status -ne 0 ] || fail "a run that says nothing of its inputs passes: $output"

rm "$work/standin_fuzz"
status=0
output=$(cd "$work/run" && bash "$work/fuzz/run_harness.sh" "$work/standin_fuzz" 10 2>&1) ||
    status=$?
[ $status -ne 0 ] || fail "a harness that is not built passes: $output"
grep -q 'is not built' <<<"$output" || fail "a harness that is not built is not named: $output"
echo "PASS"
