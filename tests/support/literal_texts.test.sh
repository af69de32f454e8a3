#!/usr/bin/env bash
# The tests spell out the texts the program shows. A test that compares a message or a status
# with the program's own text constant passes whatever that constant says, so a wrong text would
# never be caught. This fails when a test names one of the program's text constants (a QString,
# QLatin1String, QStringView or QStringList named kSomething under src/) that it does not define
# itself. The simulated radio (tests/support/sim) is a model of its own and is not looked at.
set -euo pipefail

root="${QB_SOURCE_DIR:?QB_SOURCE_DIR not set}"
src="$root/src"
tests="$root/tests"
[ -d "$src" ] && [ -d "$tests" ] || { echo "no sources under $root" >&2; exit 1; }

text_type='(QString|QLatin1String|QStringView|QStringList)'
names=$(
    {
        grep -rhoE "$text_type[[:space:]]+k[A-Z][A-Za-z0-9_]*[[:space:]]*[=({]" "$src" || true
        grep -rhoE "auto[[:space:]]+k[A-Z][A-Za-z0-9_]*[[:space:]]*=[[:space:]]*(QStringLiteral|QLatin1String)" "$src" || true
    } | grep -oE 'k[A-Z][A-Za-z0-9_]*' | sort -u
)
if [ -z "$names" ]; then
    echo "no text constants found under $src: the search pattern no longer fits the sources" >&2
    exit 1
fi

# Paths relative to the root, each file kept whole however the checkout's folder is spelt
# (blanks, letters past ASCII).
cd "$root"
mapfile -d '' files < <(find tests -path tests/support/sim -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[ ${#files[@]} -gt 0 ] || { echo "no test sources under $tests" >&2; exit 1; }
# The files that name any of them, found in one pass; most runs find none. grep says 1 when none
# does, 2 when a file could not be read.
status=0
candidates_list=$(grep -lwF -e "$names" -- "${files[@]}") || status=$?
[ $status -le 1 ] || { echo "the test sources could not be read (above)" >&2; exit 1; }
mapfile -t candidates <<<"$candidates_list"
failures=0
for file in "${candidates[@]}"; do
    [ -n "$file" ] || continue
    named=0
    for name in $names; do
        grep -qw -- "$name" "$file" || continue
        # A constant of the test's own with the same name is the test's text.
        if grep -qE "(QString|QByteArray|QStringList|QLatin1String|char|auto)[^;]*\b$name[[:space:]]*[=({]" "$file"; then
            continue
        fi
        grep -nw -- "$name" "$file" | while IFS=: read -r number code; do
            echo "$file:$number: the program's text $name instead of the text itself:$code" >&2
        done
        named=1
    done
    failures=$((failures + named))
done

if [ "$failures" -ne 0 ]; then
    echo "$failures test file(s) take texts from the program's constants: write the texts out" >&2
    exit 1
fi
echo "checked $(echo "$names" | wc -l) text constants against ${#files[@]} test files"
