#!/usr/bin/env bash
# A check that cannot run fails saying why. Qt Test reports a function that skipped as passed
# and an expected failure turns a failing check into a pass; ctest can be told to count an exit
# code or an output as a skip. So the tests' output is what is judged, not their sources: every
# test fails on a skip or expected failure in its output (tests/NoSkips.cmake, on every test),
# and no test is told to take an exit code or output for a skip (no_skips.py, from ctest's own
# list of the build's tests and their properties).
# First the planted project planted_skips/ is configured, built and run with ctest in a folder of
# its own: every test named planted_* (a QSKIP behind a macro, one in an included file, an
# expected failure, exit codes of 77 from Python and a computed one from bash) must fail, the
# decoys pass, and no_skips.py must name planted_skip_code alone (SKIP_RETURN_CODE). Then
# no_skips.py on the build: it must pass.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=${QB_SOURCE_DIR:-$(cd "$here/../.." && pwd)}
build=${QB_BUILD_DIR:?FAIL QB_BUILD_DIR is not set: the check reads the build\'s tests}
check="$here/no_skips.py"
rules="$repo/tests/NoSkips.cmake"
command -v python3 >/dev/null 2>&1 || { echo "FAIL python3 is not installed: the check is a Python script"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
# The planted tests' own output holds what the rules look for: it stays in files, so that this
# test's output does not.
cmake -S "$here/planted_skips" -B "$work/build" "${generator[@]}" -DQB_SOURCE_DIR="$repo" \
    >"$work/configure.log" 2>&1 || { echo "FAIL the planted project does not configure:"; cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" >"$work/build.log" 2>&1 ||
    { echo "FAIL the planted project does not build:"; cat "$work/build.log"; exit 1; }
(cd "$work/build" && ctest >"$work/ctest.log" 2>&1) || true
failed="$work/build/Testing/Temporary/LastTestsFailed.log"
status=0
names=$(cd "$work/build" && ctest -N | sed -n 's/^ *Test *#[0-9]*: //p')
[ -n "$names" ] || { echo "FAIL the planted project registers no tests"; exit 1; }
for name in $names; do
    hit=no
    [ -f "$failed" ] && grep -q "^[0-9]*:$name\$" "$failed" && hit=yes
    case $name in
    planted_skip_code) ;;
    planted_*) [ $hit = yes ] || { echo "FAIL ctest passed $name, a test that skips or expects to fail"; status=1; } ;;
    *) [ $hit = no ] || { echo "FAIL ctest failed $name, a test that passes"; status=1; } ;;
    esac
done
set +e
python3 "$check" "$work/build" "$rules" >"$work/props"
code=$?
set -e
if [ $code -ne 1 ] || [ "$(cut -d: -f1 "$work/props")" != "test planted_skip_code" ]; then
    echo "FAIL the check of the properties gave $code on the planted project and said (it must name planted_skip_code alone):"
    cat "$work/props"; status=1
fi
[ $status = 0 ] || exit 1

python3 "$check" "$build" "$rules" || { echo "FAIL a test of the build can skip (above)"; exit 1; }
echo "PASS"
