#!/usr/bin/env bash
# The radio's command bytes are spelt out in civ/ alone: code elsewhere takes them from the
# command's civ row (readBody, the row's bytes), so a command's bytes change in one place.
# The check (civ_literals.py, which says each exactly) finds four spellings outside civ/ and
# outside comments: a string of two or more hex pairs separated by blanks, whatever its bytes;
# and a string of hex pairs without blanks, a string with hex or octal escapes or universal
# character names ("\x14", "\024", "\x{14}", "\u0014", "\U00000014", "\N{...}", decoded as the
# compiler reads them), or a brace list of byte values (one at least in hex or a character,
# prefixed or not: u8'\x14'; each maybe cast, through template arguments nested to any depth),
# each when its bytes hold a body of two bytes or more of the built command table, which
# tests/civ_command_bodies prints; so the check runs after the build. Any other spelling passes (another separator, bytes appended one by one, a
# number holding several bytes, a value named by a constant or a macro).
# The check first runs on planted_civ_literals/, a tree of planted literals: it must name every
# line there that ends "planted" and none that ends "decoy"; then on src/, which must pass.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=${QB_SOURCE_DIR:-$(cd "$here/../.." && pwd)}
build=${QB_BUILD_DIR:?FAIL QB_BUILD_DIR is not set: the command bodies come from the build}
check="$here/civ_literals.py"
planted="$here/planted_civ_literals"
command -v python3 >/dev/null 2>&1 || { echo "FAIL python3 is not installed: the check is a Python script"; exit 1; }
lister="$build/tests/civ_command_bodies"
[ -x "$lister" ] || { echo "FAIL $lister is not built: the command bodies cannot be had"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$lister" >"$work/bodies" || { echo "FAIL $lister failed"; exit 1; }
[ "$(grep -c . "$work/bodies")" -gt 100 ] || { echo "FAIL $lister listed too few bodies:"; cat "$work/bodies"; exit 1; }

. "$here/expect_plants.sh"
expect_planted_lines "$planted" literals python3 "$check" "$planted" "$work/bodies"

[ -d "$repo/src/civ" ] || { echo "FAIL no src/civ/ under $repo"; exit 1; }
python3 "$check" "$repo/src" "$work/bodies" ||
    { echo "FAIL command bytes spelt out outside civ/ as a text of hex pairs, a hex string, escaped bytes or a brace list of bytes (above)"; exit 1; }
echo "PASS"
