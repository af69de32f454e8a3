#!/usr/bin/env bash
# Handler rows are written one way, through ui/HandlerRows.h: no file under src/ but the handler
# table's own (ui/HandlerTable.h, .cpp) and HandlerRows.h calls set() on a handler table
# (handler_rows_only.py), so a handler's name is always the method's own.
# The check first runs on planted_handler_sets/, a tree of planted calls: it must name every line
# there that ends "planted" and none that ends "decoy"; then on the source tree, which must pass.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=${QB_SOURCE_DIR:-$(cd "$here/../.." && pwd)}
check="$here/handler_rows_only.py"
planted="$here/planted_handler_sets"
command -v python3 >/dev/null 2>&1 || { echo "FAIL python3 is not installed: the check is a Python script"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if python3 "$check" "$planted" >"$work/out"; then
    echo "FAIL the check passed the tree of planted calls:"; cat "$work/out"; exit 1
fi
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

python3 "$check" "$repo" || { echo "FAIL a handler is set past ui/HandlerRows.h (above)"; exit 1; }
echo "PASS"
