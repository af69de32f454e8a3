#!/usr/bin/env bash
# Handlers are set from rows (ui/HandlerRows.h) alone, so a handler's name is always the method's
# own. The compiler keeps it: HandlerTable::set is private to HandlerRows, and the tests' door
# (tests/support/HandlerTableTesting.h) is a friend only where QB_TESTING_DOOR is defined, which
# the test support target defines for every test. This checks exactly four things
# (handler_rows_only.py):
# - no compile command of the build for a source below src/ defines QB_TESTING_DOOR, read from
#   the build's compile_commands.json;
# - no line below src/ spells QB_TESTING_DOOR outside a // comment but ui/HandlerTable.h's
#   "#ifdef QB_TESTING_DOOR";
# - no source below src/ that the build compiles and that reaches ui/HandlerTable.h defines
#   QB_TESTING_DOOR, private or protected at any point when its own compile command preprocesses
#   it (-E -dD: a forced include, a header outside src/, one that takes it back after, an option
#   to the preprocessor, `#define private public`), and in that same text, macros expanded, every
#   handler row is named after the method it runs (the rows' macro defined again before a table's
#   include, with or without #undef, a row written by hand, the rows' function taken);
# - the compiler, with the flags the build compiles ui/HandlerTable.cpp with, refuses each
#   planted_handler_sets/planted_*.cpp (a set through the table, a reference to the host's table,
#   a `using` alias, a macro, a struct HandlerTableTesting of the program's own) for set() being
#   private, and compiles decoy_rows.cpp (rows).
# Each runs first on its plants (planted_handler_door/: compile commands, a program's tree, and
# preprocessed.json with the tree preprocessed/, its rows' header standing for ui/HandlerRows.h),
# where it must name every plant and no decoy, then on the build and src/, which must pass.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=${QB_SOURCE_DIR:?FAIL QB_SOURCE_DIR is not set: the check reads src/ and names sources by their place in it}
build=${QB_BUILD_DIR:?FAIL QB_BUILD_DIR is not set: the check compiles with the build\'s flags}
check="$here/handler_rows_only.py"
planted="$here/planted_handler_door"
command -v python3 >/dev/null 2>&1 || { echo "FAIL python3 is not installed: the check is a Python script"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/checkout/build-test"
sed "s|@SOURCE@|$work/checkout|g" "$planted/commands.json" >"$work/checkout/build-test/compile_commands.json"
status=0
python3 "$check" commands "$work/checkout/build-test" "$work/checkout" >"$work/out" || status=$?
[ $status = 1 ] || { echo "FAIL the check gave $status on the planted compile commands:"; cat "$work/out"; exit 1; }
sed 's/: .*//' "$work/out" | xargs -n1 basename | sort >"$work/named"
grep -o '"file": "[^"]*"' "$planted/commands.json" | sed 's|.*/||; s|"$||' | grep '^planted_' | sort >"$work/wanted"
[ -s "$work/wanted" ] || { echo "FAIL no planted source found in $planted/commands.json"; exit 1; }
diff -u "$work/wanted" "$work/named" >/dev/null ||
    { echo "FAIL the check named other sources than the planted ones in $planted/commands.json:"; cat "$work/out"; exit 1; }

. "$here/expect_plants.sh"
expect_planted_lines "$planted/src" "door openings" python3 "$check" sources "$planted/src"

# The plants' rows header must spell the rows' macros as the program's does.
diff <(grep '^#define QB_' "$repo/src/ui/HandlerRows.h") <(grep '^#define QB_' "$planted/preprocessed/src/ui/HandlerRows.h") >/dev/null ||
    { echo "FAIL $planted/preprocessed/src/ui/HandlerRows.h spells the rows' macros otherwise than src/ui/HandlerRows.h"; exit 1; }
mkdir -p "$work/preprocessed"
sed "s|@PLANTED@|$planted/preprocessed|g" "$planted/preprocessed.json" >"$work/preprocessed/compile_commands.json"
status=0
python3 "$check" preprocessed "$work/preprocessed" "$planted/preprocessed" >"$work/out" || status=$?
[ $status = 1 ] || { echo "FAIL the check gave $status on the planted preprocessed sources:"; cat "$work/out"; exit 1; }
grep -o '^src/[^:]*' "$work/out" | xargs -n1 basename | sort -u >"$work/named"
(cd "$planted/preprocessed" && find src -name 'planted_*' | xargs -n1 basename | sort) >"$work/wanted"
diff -u "$work/wanted" "$work/named" >/dev/null ||
    { echo "FAIL the check named other sources than the planted ones in $planted/preprocessed:"; cat "$work/out"; exit 1; }

python3 "$check" compile "$build" "$here/planted_handler_sets" ||
    { echo "FAIL the compiler lets a handler be set past ui/HandlerRows.h (above)"; exit 1; }
python3 "$check" commands "$build" "$repo" ||
    { echo "FAIL the program is compiled with the tests' door to HandlerTable::set (above)"; exit 1; }
python3 "$check" sources "$repo/src" ||
    { echo "FAIL the program names the tests' door to HandlerTable::set (above)"; exit 1; }
python3 "$check" preprocessed "$build" "$repo" ||
    { echo "FAIL the program is compiled with the tests' door to HandlerTable::set open or a handler row named other than its method (above)"; exit 1; }
echo "PASS"
