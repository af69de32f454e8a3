# Sourced by the guards that first run on a tree of plants (planted_*/): every line there that
# ends "planted" holds what the guard must name, every line that ends "decoy" what it must not.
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
    (cd "$planted" && grep -rnE '(planted|decoy)$' . | sed 's|^\./||' |
        awk -F: '$NF ~ /planted$/ { print $1 ":" $2 }' | sort) >"$work/wanted"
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
