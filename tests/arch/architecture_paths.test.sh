#!/usr/bin/env bash
# ARCHITECTURE.md names only files that are there. The checker is first shown a description that
# names a file the tree lacks, which it must name, then run on the real one.
set -euo pipefail
src="${QB_SOURCE_DIR:?QB_SOURCE_DIR not set}"
check="$src/tests/arch/architecture_paths.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/src/pages/memories"
touch "$work/src/pages/memories/MemoryRow.h"
printf '%s\n' 'The rows (`pages/memories/MemoryRow.h`, `MemoryRow.h`) and `pages/memories/Gone.h`,' \
    'read by `Moved.cpp`.' >"$work/ARCHITECTURE.md"
if out=$(python3 "$check" "$work/ARCHITECTURE.md" "$work"); then
    echo "FAIL the checker passed a description naming files the tree lacks"
    exit 1
fi
for name in pages/memories/Gone.h Moved.cpp; do
    grep -q -- "$name" <<<"$out" || { echo "FAIL not named: $name"; echo "$out"; exit 1; }
done
if grep -q "MemoryRow.h" <<<"$out"; then
    echo "FAIL a file that is there was named: $out"
    exit 1
fi

python3 "$check" "$src/ARCHITECTURE.md" "$src"
echo PASS
