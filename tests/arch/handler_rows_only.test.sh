#!/usr/bin/env bash
# Handler rows are written one way, through ui/HandlerRows.h, so a handler's name is always the
# method's own. The compiler keeps it: HandlerTable::set is private to HandlerRows (and to the
# tests' door, tests/support/HandlerTableTesting.h), so src/ builds only while it keeps the rule.
# This checks that the compiler does refuse: each planted_handler_sets/planted_*.cpp (a set
# through the table, a reference to the host's table, a `using` alias, a macro) compiled as the
# build compiles the program must be refused, and decoy_rows.cpp (rows) must compile.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${QB_BUILD_DIR:?FAIL QB_BUILD_DIR is not set: the check compiles with the build\'s flags}
command -v python3 >/dev/null 2>&1 || { echo "FAIL python3 is not installed: the check is a Python script"; exit 1; }

python3 "$here/handler_rows_only.py" "$build" "$here/planted_handler_sets" ||
    { echo "FAIL the compiler lets a handler be set past ui/HandlerRows.h (above)"; exit 1; }
echo "PASS"
