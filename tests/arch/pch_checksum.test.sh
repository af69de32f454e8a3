#!/usr/bin/env bash
# Every precompiled header of the build that has a checksum beside it (<header>.sum, which the
# compiler cache hashes in its place: cmake/PchChecksum.cmake) has the right one: a .sum left from
# an older header would hand every test compiled with it an object compiled against the old one.
# The checksum is of what the header is made of (a header is another file at each compile, and
# clang's holds its checkout's paths): cmake/pch_checksum.py computes it again now, from the text
# preprocessed with its macro definitions kept, so that a #define added to the header (one that no
# header it holds uses) is caught too. Not caught: a header made outside the compile commands.
# The tests' own header must have one, else each of their compiles hashes the whole header.
set -euo pipefail
build=${QB_BUILD_DIR:?FAIL QB_BUILD_DIR is not set: the check reads the build\'s headers}
source=${QB_SOURCE_DIR:?FAIL QB_SOURCE_DIR is not set: the check runs cmake/pch_checksum.py}

# The checksum is first taken of a planted header (a compile command of its own, in a folder of
# its own): a #define added to it that nothing uses must change it; a comment added must not.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '#include <cstddef>\n' >"$work/planted.hxx"
printf '#include "planted.hxx"\n' >"$work/planted.hxx.cxx"
printf '[{"directory": "%s", "command": "c++ -x c++-header -o planted.hxx.gch -c planted.hxx.cxx", "file": "planted.hxx.cxx"}]\n' \
    "$work" >"$work/compile_commands.json"
planted_sum() { python3 "$source/cmake/pch_checksum.py" --print "$work/planted.hxx.gch" - "$work" "$source"; }
first=$(planted_sum)
printf '// a comment (decoy)\n' >>"$work/planted.hxx"
[ "$(planted_sum)" = "$first" ] ||
    { echo "FAIL a comment added to the planted header changed its checksum"; exit 1; }
printf '#define QB_PLANTED_UNUSED 1\n' >>"$work/planted.hxx"
[ "$(planted_sum)" != "$first" ] ||
    { echo "FAIL a #define added to the planted header left its checksum as it was"; exit 1; }

tests_header=
checked=0
while IFS= read -r -d '' header; do
    case $header in */quillbarrow_test_headers.dir/*) tests_header=$header ;; esac
    [ -f "$header.sum" ] || continue
    # A header no compile of the build makes any more (left by an older configuration) is taken
    # by none.
    grep -qF -- "-o ${header#"$build"/} " "$build/compile_commands.json" || continue
    want=$(python3 "$source/cmake/pch_checksum.py" --print "$header" "$header.sum" "$build" "$source")
    have=$(head -n 1 "$header.sum")
    if [ "$want" != "$have" ]; then
        echo "FAIL ${header#"$build"/}.sum says $have, but the header's checksum is $want"
        exit 1
    fi
    checked=$((checked + 1))
done < <(find "$build" -name 'cmake_pch.hxx.[gp]ch' -print0)
if [ -z "$tests_header" ]; then
    echo "FAIL the tests' precompiled header was not found below $build (built with QB_PRECOMPILED_HEADERS=OFF?)"
    exit 1
fi
[ -f "$tests_header.sum" ] || { echo "FAIL ${tests_header#"$build"/} has no .sum beside it"; exit 1; }
echo "PASS $checked precompiled headers' checksums are their headers'"
