#!/usr/bin/env bash
# scripts/stress_tests.sh hands ctest the repeats, the jobs and the selection, runs it and the
# busy loops on the cores named, names the tests that failed, and ends every loop whether the
# tests pass or fail; its status is not 0 when one failed. ctest is replaced by a stand-in that
# notes its arguments and the loops it finds running, and passes or fails as told.
set -euo pipefail

src="${QB_SOURCE_DIR:?QB_SOURCE_DIR not set}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/build"
: >"$work/build/CTestTestfile.cmake"
fail() { echo "FAIL $*"; exit 1; }
command -v taskset >/dev/null || fail "taskset (util-linux) is missing"
# The cores this test may use: the script's loops spin on the first of them.
core=$(taskset -cp $$ | sed 's/.*: *//; s/[,-].*//')

cat >"$work/bin/ctest" <<'SH'
#!/usr/bin/env bash
echo "ctest $*" >"$QB_CALLS"
# The loops beside it: this shell's parent's other children, on the same cores.
for pid in $(pgrep -P "$QB_SCRIPT_PID" -x bash | grep -vx $$ || true); do
    echo "loop $pid $(taskset -cp "$pid" | sed 's/.*: *//')" >>"$QB_CALLS"
done
echo "Test project $PWD"
if [ "$QB_OUTCOME" = hang ]; then
    sleep 300 &
    echo "test $!" >>"$QB_CALLS"
    wait
fi
if [ "$QB_OUTCOME" = fail ]; then
    echo "FAIL!  : LinkTurnsTest::aKeptTickIsTakenUpOnce() Compared values are not the same"
    echo "   Loc: [tests/link/test_link_turns.cpp(131)]"
    echo "90% tests passed, 1 tests failed out of 10"
    echo
    echo "The following tests FAILED:"
    echo "	 12 - link/test_link_turns (Failed)"
    echo "Errors while running CTest"
    exit 8
fi
echo "100% tests passed, 0 tests failed out of 10"
SH
chmod +x "$work/bin/ctest"
export PATH="$work/bin:$PATH" QB_CALLS="$work/calls"

# The script's own pid is the one its loops are children of: it is started by exec.
run() {
    bash -c 'export QB_SCRIPT_PID=$$; exec "$0" "$@"' "$src/scripts/stress_tests.sh" \
        -b "$work/build" -c "$core" -l 2 -n 7 -j 3 "$@" >"$work/out" 2>&1
}

for outcome in pass fail; do
    export QB_OUTCOME=$outcome
    status=0
    run -R '^link/' -L '^link$' -- --timeout 60 || status=$?
    if [ "$outcome" = pass ]; then
        [ $status -eq 0 ] || fail "passing tests: status $status: $(cat "$work/out")"
    else
        [ $status -ne 0 ] || fail "a failed test: status 0"
        grep -q 'link/test_link_turns (Failed)' "$work/out" || fail "failure not named: $(cat "$work/out")"
        grep -q 'test_link_turns.cpp(131)' "$work/out" || fail "no failing line: $(cat "$work/out")"
    fi
    grep -q -- "--repeat until-fail:7" "$QB_CALLS" || fail "repeats not handed on: $(cat "$QB_CALLS")"
    grep -q -- "-j 3 " "$QB_CALLS" || fail "jobs not handed on: $(cat "$QB_CALLS")"
    grep -q -- "-R ^link/ -L ^link\$ --timeout 60" "$QB_CALLS" ||
        fail "selection not handed on: $(cat "$QB_CALLS")"
    [ "$(grep -c "^loop .* $core\$" "$QB_CALLS")" -eq 2 ] ||
        fail "not two loops on core $core while ctest ran: $(cat "$QB_CALLS")"
    grep -q '^Wall time' "$work/out" || fail "no wall time: $(cat "$work/out")"
    # Every loop ended with the script.
    left=()
    for pid in $(sed -n 's/^loop \([0-9]*\) .*/\1/p' "$QB_CALLS"); do
        kill "$pid" 2>/dev/null && left+=("$pid")
    done
    [ ${#left[@]} -eq 0 ] || fail "loops left running: ${left[*]}"
done

# Stopped while the tests run: the loops, ctest and its tests end with it.
export QB_OUTCOME=hang
bash -c 'export QB_SCRIPT_PID=$$; exec "$0" "$@"' "$src/scripts/stress_tests.sh" \
    -b "$work/build" -c "$core" >"$work/out" 2>&1 &
for ((i = 0; i < 100; i++)); do
    grep -q '^test ' "$QB_CALLS" 2>/dev/null && break
    sleep 0.1
done
kill $!
status=0
wait $! || status=$?
[ $status -ne 0 ] || fail "stopped: status 0"
# (A process ended but not yet reaped still takes a signal: each is given a moment.)
for pid in $(sed -n 's/^\(loop\|test\) \([0-9]*\).*/\2/p' "$QB_CALLS"); do
    for ((i = 0; i < 50; i++)); do
        kill -0 "$pid" 2>/dev/null || continue 2
        sleep 0.1
    done
    kill "$pid"
    fail "stopped: $(grep " $pid" "$QB_CALLS") left running"
done

# No tests in the folder named: said at once, no loop started.
status=0
"$src/scripts/stress_tests.sh" -b "$work/nothing" -c "$core" >"$work/out" 2>&1 || status=$?
[ $status -ne 0 ] || fail "a folder without tests: status 0"
grep -q 'No tests in' "$work/out" || fail "a folder without tests: $(cat "$work/out")"
echo "PASS"
