#!/usr/bin/env bash
# hamlib's rigctl, a CI-V client that knows the real IC-7000 (model 3060), drives the simulated
# radio on its pseudo-terminal: it must read and set frequency and mode and select VFO and memory.
set -euo pipefail

command -v rigctl >/dev/null 2>&1 ||
    { echo "FAIL rigctl is not installed (Debian libhamlib-utils; ./test.sh installs it)"; exit 1; }
. "$(dirname "$0")/../support/sim_tool.sh"

"$sim" --pty --print-path --verbose >"$work/path" 2>"$work/frames" &
sim_pid=$!
for _ in $(seq 100); do [ -s "$work/path" ] && break; sleep 0.05; done
pty=$(head -n1 "$work/path")
[ -c "$pty" ] || { echo "no pseudo-terminal from the simulated radio" >&2; exit 1; }

failures=0
rig() { timeout 20 rigctl -m 3060 -r "$pty" -s 19200 "$@" 2>"$work/rigctl.err"; }
# expect "what" "expected output lines" rigctl arguments...
expect() {
    local what=$1 expected=$2
    shift 2
    local got
    if ! got=$(rig "$@"); then
        echo "FAIL $what: rigctl $* failed: $(cat "$work/rigctl.err")"
        failures=$((failures + 1))
        return
    fi
    if [ "$got" != "$expected" ]; then
        echo "FAIL $what: rigctl $* gave [$got], expected [$expected]"
        failures=$((failures + 1))
    else
        echo "ok   $what"
    fi
}

nl=$'\n'
# The passband hamlib shows for a "normal" width is its own choice; only the mode line counts.
expect_mode() {
    local what=$1 expected=$2
    shift 2
    local got
    got=$(rig "$@" | head -n1) || true
    if [ "$got" != "$expected" ]; then
        echo "FAIL $what: rigctl $* gave mode [$got], expected [$expected]"
        failures=$((failures + 1))
    else
        echo "ok   $what"
    fi
}
expect "factory frequency" "14195000" f
expect "factory mode" "USB${nl}3000" m
expect "set and read frequency" "14074000" F 14074000 f
expect "frequency kept between sessions" "14074000" f
expect_mode "set and read mode" "LSB" M LSB 0 m
expect_mode "mode kept between sessions" "LSB" m
expect "narrow CW filter" "CW${nl}500" M CW 500 m
expect "VFO B has its own frequency" "145500000" V VFOB f
expect "VFO B keeps a frequency set on it" "145600000" V VFOB F 145600000 f
expect "VFO A unchanged by VFO B" "14074000" V VFOA f
expect "memory channel written from the VFO and recalled" "7074000${nl}USB${nl}2400" \
    V VFOA F 7074000 M USB 2400 E 5 G FROM_VFO F 21074000 V MEM f m V VFOA
expect "back on VFO A after memory mode" "21074000" V VFOA f
expect "memory channel selected in memory mode" "7074000" V VFOA E 5 V MEM f V VFOA
expect "exchange A and B" "145600000" V VFOA G XCHG f
expect "S-meter read" "-6" l STRENGTH
expect "transmit state read" "0" t
expect "noise blanker set and read" "1" U NB 1 u NB
expect "AF level set and read" "0.498039" L AF 0.5 l AF
expect "split on with VFO B" "1${nl}VFOB" S 1 VFOB s
# The radio refuses a frequency outside its range (FA); rigctl reports the error and the
# frequency stays.
got=$(rig V VFOA F 145600000 F 250000000 f | tail -n1) || true
if [ "$got" != "145600000" ] ||
    ! grep -A2 "^<- FE FE 70 E0 05 00 00 00 50 02 FD" "$work/frames" | grep -q "FE FE E0 70 FA FD"; then
    echo "FAIL out-of-range frequency: last line [$got], expected 145600000 and a refusal"
    failures=$((failures + 1))
else
    echo "ok   out-of-range frequency refused"
fi

if ! grep -q '^<- FE FE 70 E0 ' "$work/frames"; then
    echo "FAIL the simulated radio logged no frame from rigctl"
    failures=$((failures + 1))
fi
if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; frames seen by the simulated radio:"
    tail -n 60 "$work/frames"
    exit 1
fi
echo "all rigctl checks passed"
