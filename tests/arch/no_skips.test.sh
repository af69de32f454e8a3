#!/usr/bin/env bash
# A check that cannot run fails saying why: Qt Test reports a function that skipped as passed,
# an expected failure turns a failing check into a pass, and ctest can be told to count an exit
# code or an output as a skip. So no test has any way to skip (no_skips.py lists what it looks
# for, in C++, scripts, Python and CMake). A row to which a check does not apply is left out of
# its table; a check that needs what is not there fails naming it.
# The check first runs on planted_skips/, a tree of planted skips: it must name every line there
# that ends "planted" and none that ends "decoy"; then on the whole source tree, which must pass.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=${QB_SOURCE_DIR:-$(cd "$here/../.." && pwd)}
check="$here/no_skips.py"
planted="$here/planted_skips"
command -v python3 >/dev/null 2>&1 || { echo "FAIL python3 is not installed: the check is a Python script"; exit 1; }

. "$here/expect_plants.sh"
expect_planted_lines "$planted" skips python3 "$check" "$planted"

# The check itself and the planted tree hold what is looked for.
python3 "$check" "$repo" tests/arch/no_skips.py tests/arch/planted_skips ||
    { echo "FAIL a test can skip (above)"; exit 1; }
echo "PASS"
