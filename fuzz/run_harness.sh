#!/usr/bin/env bash
# usage: run_harness.sh HARNESS SECONDS
# One libFuzzer harness as a test: it runs its seeds (fuzz/seeds/<name>/) and then fuzzes from
# them for SECONDS, with its dictionary (fuzz/<name>.dict) when it has one. Any crash, sanitizer
# report, broken check or hang fails the test; the input that caused it is shown in hex and kept
# beside the test as <name>-<kind>-<hash>, for `HARNESS FILE` to run again. A sanitizer report
# fails it even when the sanitizer was told to go on after it. A passing run says how many inputs
# it ran, how many a second, and the coverage it reached (cov: edges, ft: features).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
harness=${1:?usage: run_harness.sh HARNESS SECONDS}
seconds=${2:?usage: run_harness.sh HARNESS SECONDS}
name=$(basename "$harness")
seeds="$here/seeds/$name"

[ -x "$harness" ] || { echo "FAIL $harness is not built"; exit 1; }
[ -d "$seeds" ] && [ -n "$(ls -A "$seeds")" ] ||
    { echo "FAIL $name has no seeds: $seeds is missing or empty"; exit 1; }
# A unit slower than usual is no fault: on a busy machine any unit can take seconds. A hang is
# one past -timeout.
# Leaks are not looked for (see fuzz/CMakeLists.txt): without -detect_leaks=0 libFuzzer runs an
# input again whenever it left more allocations than it freed, which the window harnesses, keeping
# their window across inputs, do on every input.
options=(-max_total_time="$seconds" -timeout=60 -report_slow_units=3600 -rss_limit_mb=4096
    -print_final_stats=1 -detect_leaks=0)
[ -f "$here/$name.dict" ] && options+=(-dict="$here/$name.dict")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/found"

# New inputs go to the first folder, not among the seeds.
status=0
"$harness" "${options[@]}" -artifact_prefix="$work/found/" "$work/corpus" "$seeds" \
    >"$work/log" 2>&1 || status=$?
report=$(grep -m1 -E '(ERROR|WARNING): [A-Za-z]*Sanitizer|: runtime error: |^SUMMARY: [A-Za-z]*Sanitizer' \
    "$work/log" || true)
if [ $status -ne 0 ] || [ -n "$(ls -A "$work/found")" ] || [ -n "$report" ]; then
    tail -n 80 "$work/log"
    for input in "$work/found"/*; do
        [ -f "$input" ] || continue
        kept="$PWD/$name-$(basename "$input")"
        cp "$input" "$kept"
        echo "The input ($(stat -c %s "$input") bytes), kept as $kept:"
        od -An -tx1 -v "$input" | head -n 40
    done
    [ -z "$report" ] || echo "A sanitizer report: $report"
    echo "FAIL $name ended with status $status"
    exit 1
fi
# It read every seed and ran past them.
count=$(find "$seeds" -type f | wc -l)
grep -qE "^INFO: +seed corpus: files: $count " "$work/log" ||
    { tail -n 40 "$work/log"; echo "FAIL $name did not read its $count seeds"; exit 1; }
# What it ran and reached: libFuzzer's closing line and statistics.
done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE ' "$work/log" | tail -n 1 || true)
inputs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+)$/\1/p' "$work/log")
rate=$(sed -nE 's/^stat::average_exec_per_sec: *([0-9]+)$/\1/p' "$work/log")
cov=$(sed -nE 's/.* cov: ([0-9]+) .*/\1/p' <<<"$done_line")
ft=$(sed -nE 's/.* ft: ([0-9]+) .*/\1/p' <<<"$done_line")
if [ -z "$inputs" ] || [ -z "$rate" ] || [ -z "$cov" ] || [ -z "$ft" ]; then
    tail -n 40 "$work/log"
    echo "FAIL $name did not report its inputs and coverage"
    exit 1
fi
echo "$done_line"
echo "$name: $inputs inputs in $seconds s, $rate a second; coverage cov $cov, ft $ft"
echo "PASS $name"
