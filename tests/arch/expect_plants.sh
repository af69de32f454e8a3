# Sourced by the guards that first run on a tree of plants (planted_*/): every line there that
# ends "planted" holds what the guard must name, every line that ends "decoy" what it must not.
# Lines joined by a splice (a backslash ending a line) are one line, as the compiler reads them:
# the mark on the last stands for the first, where a finding is named.
#
# expect_planted_lines PLANTED WHAT COMMAND...
# runs COMMAND, whose findings are lines beginning "path:line" with paths relative to PLANTED;
# it must report findings (exit 1) and name exactly the planted lines, or the test fails here
# saying which were missed and which named wrongly. WHAT names the plants in that message.
expect_planted_lines() {
    local planted=$1 what=$2
    shift 2
    local work status=0
    work=$(mktemp -d)
    "$@" >"$work/out" || status=$?
    if [ $status -ne 1 ]; then
        echo "FAIL the check gave $status on the tree of planted $what:"; cat "$work/out"
        rm -rf "$work"; exit 1
    fi
    cut -d: -f1,2 "$work/out" | sort >"$work/named"
    (cd "$planted" && find . -type f | sed 's|^\./||' | sort | while IFS= read -r file; do
        awk -v file="$file" '!joined { first = FNR } { joined = /\\$/ }
            !joined && /planted$/ { print file ":" first }' "$file"
    done | sort) >"$work/wanted"
    if [ ! -s "$work/wanted" ]; then
        echo "FAIL no planted line found in $planted"; rm -rf "$work"; exit 1
    fi
    if ! diff -u "$work/wanted" "$work/named" >"$work/diff"; then
        echo "FAIL the check named other lines than the planted ones (- not named, + named wrongly):"
        tail -n +3 "$work/diff" | grep -E '^[-+]'
        echo "The check said:"; cat "$work/out"
        rm -rf "$work"; exit 1
    fi
    rm -rf "$work"
}
