#!/usr/bin/env bash
# A check that cannot run fails saying why. Qt Test reports a function that skipped as passed
# and an expected failure turns a failing check into a pass; ctest can be told to count an exit
# code or an output as a skip. So the tests' output is what is judged, not their sources: ctest
# fails every test whose output holds one of tests/NoSkips.cmake's lines (Qt Test's plain-text
# SKIP/XFAIL/XPASS/blacklisted lines and a count of them in its totals, GoogleTest's
# "[  SKIPPED ]", unittest's "OK (skipped=..."; nothing else: a script's own "SKIP:" passes).
# no_skips.py reads ctest's own list of the build's tests and names a test without those rules,
# one whose command passes an option not known to leave Qt Test's plain-text log whole on the
# output (-silent, which drops XFAIL lines; -o, -tap, -xml and the like; -functions; any option
# not on no_skips.py's list), and one told to count an exit code or output as a skip or
# a failure as a pass (SKIP_RETURN_CODE, SKIP_REGULAR_EXPRESSION, PASS_REGULAR_EXPRESSION,
# DISABLED, WILL_FAIL), and a test the build registers that ctest's list leaves out
# (CTEST_CUSTOM_TESTS_IGNORE in a CTestCustom.cmake or CTestCustom.ctest, or any other way),
# counting the tests that the files the build's CTestTestfile.cmake include (TEST_INCLUDE_FILES)
# add, as CMake runs them.
# First the planted project planted_skips/ is configured, built and run with ctest in a folder of
# its own: every test named planted_* (a QSKIP behind a macro, one in an included file, an
# expected failure, exit codes of 77 from Python and a computed one from bash) must fail but
# those no_skips.py is for, the decoys pass, and no_skips.py must name exactly planted_skip_code
# (SKIP_RETURN_CODE), planted_log_elsewhere (-o), planted_log_as_tap (-tap), planted_log_silent
# (-silent, an expected failure's line dropped), planted_dropped
# and planted_included_dropped (added by a file TEST_INCLUDE_FILES includes; both left out by a
# CTestCustom.ctest). Then no_skips.py
# on the build: it must pass.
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
    planted_skip_code | planted_log_*) ;;
    planted_*) [ $hit = yes ] || { echo "FAIL ctest passed $name, a test that skips or expects to fail"; status=1; } ;;
    *) [ $hit = no ] || { echo "FAIL ctest failed $name, a test that passes"; status=1; } ;;
    esac
done
set +e
python3 "$check" "$work/build" "$rules" >"$work/props"
code=$?
set -e
named=$(cut -d: -f1 "$work/props" | sort -u | tr '\n' ' ')
if [ $code -ne 1 ] || [ "$named" != "test planted_dropped test planted_included_dropped test planted_log_as_tap test planted_log_elsewhere test planted_log_silent test planted_skip_code " ]; then
    echo "FAIL the check of the registered tests gave $code on the planted project and said (it must name planted_dropped, planted_included_dropped, planted_log_as_tap, planted_log_elsewhere, planted_log_silent and planted_skip_code, no other):"
    cat "$work/props"; status=1
fi
[ $status = 0 ] || exit 1

python3 "$check" "$build" "$rules" || { echo "FAIL a test of the build can skip (above)"; exit 1; }
echo "PASS"
