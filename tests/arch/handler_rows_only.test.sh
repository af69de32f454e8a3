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

. "$here/expect_plants.sh"
expect_planted_lines "$planted" calls python3 "$check" "$planted"

python3 "$check" "$repo" || { echo "FAIL a handler is set past ui/HandlerRows.h (above)"; exit 1; }
echo "PASS"
