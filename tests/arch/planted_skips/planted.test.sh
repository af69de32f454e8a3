#!/usr/bin/env bash
# Skips planted for tests/arch/no_skips: the check must name each line that ends "planted", and
# never one that ends "decoy". Never run.
command -v rigctl >/dev/null || exit 77 # planted
[ -x "$sim" ] || { echo "not built: $sim"; exit 77; } # planted
missing() { return 77; } # planted
[ -n "$DISPLAY" ] || exit "77" # planted
[ -n "$DISPLAY" ] || exit '77' # planted
absent() { return "77"; } # planted
exit "770" # decoy
skip_code=77 # planted
STATUS='77' # planted
channel=77 # decoy
ctest -E whole_radio # planted
ctest -j3 --exclude-regex=paced # planted
ctest --output-on-failure -LE slow # planted
ctest -FA radio # planted
exit 7 # decoy
exit 770 # decoy
ctest -R 'pages/memories/' -j3 --output-on-failure # decoy
