#!/usr/bin/env bash
# No test depends on where the checkout lies. The source tree is copied to a folder whose path
# holds a folder named src, a blank and letters past ASCII ("src/dir with blank/quillbarrów"),
# and every script test that reads only the sources (each *.test.sh under tests/ that needs no
# build, QB_BUILD_DIR) runs there, with its own temporary folders below such a path too. Each
# must pass as it does in place. The tests that need a build are left to the build's own run:
# building the program again here would take minutes.
set -euo pipefail

src="${QB_SOURCE_DIR:?QB_SOURCE_DIR not set}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL $*"; exit 1; }

copy="$work/src/dir with blank/quillbarrów"
mkdir -p "$copy" "$work/tmp ó"

# The tree as the checkout holds it: what git keeps and what it would add (not what it ignores,
# the build folders); without git, everything but the build folders and the tools' hidden ones.
if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$src" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do
            [ -e "$file" ] && printf '%s\0' "$file"
        done | tar --null -T - -cf -) | tar -C "$copy" -xf - || fail "the tree could not be copied"
else
    for entry in "$src"/* "$src"/.[!.]*; do
        case $(basename "$entry") in build* | .git | .cache) continue ;; esac
        cp -a "$entry" "$copy/"
    done
fi
[ -f "$copy/tests/CMakeLists.txt" ] || fail "the copy of $src holds no tests/CMakeLists.txt"

mapfile -t scripts < <(cd "$copy" && find tests -name '*.test.sh' -not -path '*/planted_*/*' | sort)
ran=0
failed=()
for script in "${scripts[@]}"; do
    [ "$(basename "$script")" = "$(basename "$0")" ] && continue
    grep -q 'QB_BUILD_DIR' "$copy/$script" && continue
    ran=$((ran + 1))
    mkdir -p "$work/run"
    # Every folder of the checkout that ctest hands the tests is the copy's, not this one's.
    if ! (cd "$work/run" && TMPDIR="$work/tmp ó" QB_SOURCE_DIR="$copy" \
        QB_TEST_DATA_DIR="$copy/tests/data" bash "$copy/$script") >"$work/out" 2>&1; then
        echo "--- $script, run from $copy:"
        tail -n 30 "$work/out"
        failed+=("$script")
    fi
done
[ $ran -gt 0 ] || fail "no script test that needs no build was found under $copy/tests"
[ ${#failed[@]} -eq 0 ] || fail "these tests fail when the checkout lies in $copy: ${failed[*]}"
echo "PASS $ran script tests pass in $copy"
