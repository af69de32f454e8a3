#!/usr/bin/env bash
# The radio's command bytes are spelt out in civ/ alone: code elsewhere takes them from the
# command's civ row (readBody, the row's bytes), so a command's bytes change in one place
# (civ_literals.py says what it looks for).
# The check first runs on planted_civ_literals/, a tree of planted literals: it must name every
# line there that ends "planted" and none that ends "decoy"; then on src/, which must pass.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=${QB_SOURCE_DIR:-$(cd "$here/../.." && pwd)}
check="$here/civ_literals.py"
planted="$here/planted_civ_literals"
command -v python3 >/dev/null 2>&1 || { echo "FAIL python3 is not installed: the check is a Python script"; exit 1; }

. "$here/expect_plants.sh"
expect_planted_lines "$planted" literals python3 "$check" "$planted"

[ -d "$repo/src/civ" ] || { echo "FAIL no src/civ/ under $repo"; exit 1; }
python3 "$check" "$repo/src" || { echo "FAIL command bytes spelt out outside civ/ (above)"; exit 1; }
echo "PASS"
