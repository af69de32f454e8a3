#!/usr/bin/env bash
# Every fuzz harness is built and run as a test: a file that defines libFuzzer's entry
# (LLVMFuzzerTestOneInput) is one of those fuzz/CMakeLists.txt registers (fuzz/Harnesses.cmake:
# a C++ source anywhere under fuzz/), whatever its folder or name (fuzz_harnesses.py).
# The check first runs on planted_fuzz/, a tree of planted harnesses, with the real rule: it must
# name every line there that ends "planted" and none that ends "decoy"; then on the source tree,
# which must pass.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=${QB_SOURCE_DIR:-$(cd "$here/../.." && pwd)}
check="$here/fuzz_harnesses.py"
lister="$repo/fuzz/ListHarnesses.cmake"
planted="$here/planted_fuzz"
command -v python3 >/dev/null 2>&1 || { echo "FAIL python3 is not installed: the check is a Python script"; exit 1; }
command -v cmake >/dev/null 2>&1 || { echo "FAIL cmake is not installed: the harnesses are listed by it"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
python3 "$check" "$planted" "$lister" >"$work/out" || status=$?
[ $status -eq 1 ] || { echo "FAIL the check gave $status on the tree of planted harnesses:"; cat "$work/out"; exit 1; }
cut -d: -f1,2 "$work/out" | sort >"$work/named"
(cd "$planted" && grep -rnE '(planted|decoy)$' . | sed 's|^\./||' |
    awk -F: '$NF ~ /planted$/ { print $1 ":" $2 }' | sort) >"$work/wanted"
[ -s "$work/wanted" ] || { echo "FAIL no planted line found in $planted"; exit 1; }
if ! diff -u "$work/wanted" "$work/named" >"$work/diff"; then
    echo "FAIL the check named other lines than the planted ones (- not named, + named wrongly):"
    tail -n +3 "$work/diff" | grep -E '^[-+]'
    echo "The check said:"; cat "$work/out"
    exit 1
fi

python3 "$check" "$repo" "$lister" || { echo "FAIL a fuzz harness is neither built nor run (above)"; exit 1; }
echo "PASS"
