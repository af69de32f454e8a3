#!/usr/bin/env bash
# ARCHITECTURE.md, README.md and the pages of docs/ name only files, folders and tests that are there
# (architecture_paths.py). The checker is first run on planted_paths/, a small tree with a
# description naming what it holds and what it lacks: it must name every mention on a line of
# planted.md ending "planted" and none ending "decoy". Then on the real descriptions.
set -euo pipefail
src="${QB_SOURCE_DIR:?QB_SOURCE_DIR not set}"
here="$src/tests/arch"
check="$here/architecture_paths.py"
planted="$here/planted_paths"
command -v python3 >/dev/null 2>&1 || { echo "FAIL python3 is not installed: the check is a Python script"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if python3 "$check" "$planted/planted.md" "$planted" --outside Outside >"$work/out"; then
    echo "FAIL the checker passed a description naming what the tree lacks"
    exit 1
fi
sed 's/^.*is not there: //' "$work/out" | sort >"$work/named"
grep -E ' planted$' "$planted/planted.md" | sed -E 's/^`([^`]*)`.*/\1/' | sort >"$work/wanted"
[ -s "$work/wanted" ] || { echo "FAIL no planted mention found in $planted/planted.md"; exit 1; }
if ! diff -u "$work/wanted" "$work/named" >"$work/diff"; then
    echo "FAIL the checker named other mentions than the planted ones (- not named, + named wrongly):"
    tail -n +3 "$work/diff" | grep -E '^[-+]'
    exit 1
fi

python3 "$check" "$src/ARCHITECTURE.md" "$src"
# The user's own files (the preferences folder's) and a build's installed share folder are not
# the tree's.
docs=("$src"/docs/*.md)
[ -e "${docs[0]}" ] || { echo "FAIL no page found in $src/docs"; exit 1; }
for doc in "$src/README.md" "${docs[@]}"; do
    python3 "$check" "$doc" "$src" --outside Quillbarrow share/
done
echo PASS
