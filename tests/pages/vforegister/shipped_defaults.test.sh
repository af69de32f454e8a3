#!/usr/bin/env bash
# The supplied band-stacking registers travel with the program: the build folder holds
# DefaultVFO.mem beside the program and in share/quillbarrow (where the tests in build/tests look),
# and an install puts it in <prefix>/share/quillbarrow beside <prefix>/bin, where the installed
# program looks. Each copy is the file of the sources.
set -euo pipefail
build="${QB_BUILD_DIR:?QB_BUILD_DIR not set}"
source_file="${QB_SOURCE_DIR:?QB_SOURCE_DIR not set}/src/pages/vforegister/DefaultVFO.mem"

cmp "$source_file" "$build/DefaultVFO.mem"
cmp "$source_file" "$build/share/quillbarrow/DefaultVFO.mem"
[ -x "$build/quillbarrow" ] || { echo "no program in $build" >&2; exit 1; }

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" --component Unspecified > /dev/null
[ -x "$prefix/bin/quillbarrow" ] || { echo "the program was not installed" >&2; exit 1; }
cmp "$source_file" "$prefix/share/quillbarrow/DefaultVFO.mem"

head -n 1 "$source_file" | grep -qx 'VFO-Register'
[ "$(wc -l < "$source_file")" -eq 37 ]
echo "DefaultVFO.mem is in the build folder and in the installed tree"
