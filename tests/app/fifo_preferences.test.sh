#!/usr/bin/env bash
# The program itself, on an X display (Xvfb), started with a fifo in the place of its preferences
# file: reading a fifo that no program writes would wait for good and the window would never
# come. The program shows its box at once (the preferences were not read), then its window, and
# quits when told, its box saying that the preferences were not saved; the fifo stays a fifo.
set -euo pipefail
build="${QB_BUILD_DIR:?QB_BUILD_DIR not set}"
here=$(cd "$(dirname "$0")" && pwd)
program="$build/quillbarrow"
fail() { echo "FAIL $*"; exit 1; }
[ -x "$program" ] || fail "$program is not built"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 ||
        fail "$tool is not installed (apt-get install -y xvfb xdotool)"
done
. "$here/../support/own_xvfb.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config/Quillbarrow"
fifo="$work/config/Quillbarrow/Quillbarrow.plist"
mkfifo "$fifo"

cat >"$work/session.sh" <<'SH'
#!/usr/bin/env bash
. "$QB_SESSION"
box=$(another) || fail "no box came at start: the program did not answer"
[ "$(shown | wc -l)" -eq 1 ] || fail "the window came before the box"
xdotool windowfocus --sync "$box" key Return
window=$(another "$box") || fail "the window did not come after the box"
xdotool windowfocus --sync "$window" key ctrl+q
box=$(another "$window") || fail "no box at quit"
xdotool windowfocus --sync "$box" key Return
ends "the program did not end after its box at quit"
SH
chmod +x "$work/session.sh"
QB_WORK="$work" QB_PROGRAM="$program" QB_SESSION="$here/../support/program_session.sh" \
    on_own_xvfb "$work" timeout 300 "$work/session.sh" ||
    fail "the session failed: $(cat "$work/program.log" 2>/dev/null)"
[ -p "$fifo" ] || fail "the fifo was replaced"
echo "PASS"
