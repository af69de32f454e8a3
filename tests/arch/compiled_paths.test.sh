#!/usr/bin/env bash
# No compile command of the build defines a macro that holds the checkout's or the build's path,
# or hands one to clang's front end past the compiler cache (-Xclang, but the precompiled header
# of -include-pch) (compiled_paths.py): an object compiled with one is another in every checkout,
# and a second checkout's build cannot take it from the compiler cache. The folders a test reads are handed
# in at run time (tests/support/RunPaths.h). So the check reads the build's compile commands.
# It first runs on planted_compiled_paths/commands.json, the compile commands of a checkout put
# below a path with a blank and letters past ASCII and named through a link: it must name each
# source whose name holds "planted" (a path defined in one argument, in two, with the build's
# folder, through the link, through another link to a folder above it, with "//" or ".." in it,
# right after an option's name in a definition's value: "-I/path", "-isystem/path"; a precompiled
# header's text named after -Xclang) and none whose name holds "decoy" (include folders, a
# folder outside the checkout, also after -I, one whose name begins with the checkout's, the
# precompiled header after -Xclang -include-pch, the compile that makes it); then on the build's own commands, which must
# pass.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=${QB_SOURCE_DIR:?FAIL QB_SOURCE_DIR is not set: the check names sources by their place in it}
build=${QB_BUILD_DIR:?FAIL QB_BUILD_DIR is not set: the check reads the build\'s compile commands}
check="$here/compiled_paths.py"
planted="$here/planted_compiled_paths"
command -v python3 >/dev/null 2>&1 || { echo "FAIL python3 is not installed: the check is a Python script"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
checkout="$work/src/dir with blank/quillbarrów"
mkdir -p "$checkout/build-test"
ln -s "$checkout" "$work/link"
ln -s "$work/src" "$work/other"
sed -e "s|@SOURCE@|$checkout|g" -e "s|@BUILD@|$checkout/build-test|g" -e "s|@LINK@|$work/link|g" \
    -e "s|@OTHER@|$work/other/dir with blank/quillbarrów|g" -e "s|@DOUBLED@|$work//src/dir with blank/quillbarrów|g" \
    "$planted/commands.json" >"$checkout/build-test/compile_commands.json"
status=0
# The checkout named through the link, as a build configured there names it: the commands hold
# the path as written one time and resolved the other.
python3 "$check" "$checkout/build-test" "$work/link" >"$work/out" || status=$?
if [ $status -ne 1 ]; then
    echo "FAIL the check gave $status on the planted compile commands:"; cat "$work/out"; exit 1
fi
sed 's/: .*//' "$work/out" | sort -u >"$work/named"
grep -o '"file": "@SOURCE@/[^"]*"' "$planted/commands.json" |
    sed -e 's|"file": "@SOURCE@/||' -e 's|"$||' | grep '/planted_' | sort >"$work/wanted"
[ -s "$work/wanted" ] || { echo "FAIL no planted source found in $planted"; exit 1; }
if ! diff -u "$work/wanted" "$work/named" >"$work/diff"; then
    echo "FAIL the check named other sources than the planted ones (- not named, + named wrongly):"
    tail -n +3 "$work/diff" | grep -E '^[-+]'
    echo "The check said:"; cat "$work/out"
    exit 1
fi

python3 "$check" "$build" "$repo" ||
    { echo "FAIL a compile definition holds the checkout's path (above): hand it in at run time"; exit 1; }
echo "PASS"
