#!/usr/bin/env bash
# quillbarrow-sim --help (and -h) prints its usage on standard output and exits 0, as asked for;
# a command line it does not take still prints the usage on standard error and exits 2.
set -euo pipefail

sim="${QB_BUILD_DIR:?QB_BUILD_DIR not set}/tools/quillbarrow-sim/quillbarrow-sim"
[ -x "$sim" ] || { echo "FAIL not built: $sim"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

for asked in --help -h; do
    status=0
    timeout 30 "$sim" "$asked" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 0 ] || fail "$asked: exit status $status, not 0"
    grep -q '^usage: quillbarrow-sim' "$work/out" || fail "$asked: no usage on standard output"
    [ ! -s "$work/err" ] || fail "$asked: said on standard error: $(cat "$work/err")"
done

status=0
timeout 30 "$sim" --no-such-option >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "a mistake: exit status $status, not 2"
grep -q '^usage: quillbarrow-sim' "$work/err" || fail "a mistake: no usage on standard error"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
