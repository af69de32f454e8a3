#!/usr/bin/env bash
# The program itself, on an X display (Xvfb), started with a fifo in the place of its preferences
# file: reading a fifo that no program writes would wait for good and the window would never
# come. The program shows its box at once (the preferences were not read), then its window, and
# quits when told, its box saying that the preferences were not saved; the fifo stays a fifo.
set -euo pipefail
build="${QB_BUILD_DIR:?QB_BUILD_DIR not set}"
program="$build/quillbarrow"
fail() { echo "FAIL $*"; exit 1; }
[ -x "$program" ] || fail "$program is not built"
for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null 2>&1 ||
        fail "$tool is not installed (apt-get install -y xvfb xauth xdotool)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config/Quillbarrow"
fifo="$work/config/Quillbarrow/Quillbarrow.plist"
mkfifo "$fifo"

cat >"$work/session.sh" <<'SH'
#!/usr/bin/env bash
set -uo pipefail
[ -n "${QB_TRACE:-}" ] && set -x
fail() { echo "FAIL $*"; kill "$pid" 2>/dev/null; exit 1; }
env -u QT_QPA_PLATFORM HOME="$QB_WORK" XDG_CONFIG_HOME="$QB_WORK/config" \
    QUILLBARROW_ROUTER_SOCKET="$QB_WORK/router" "$QB_PROGRAM" >"$QB_WORK/program.log" 2>&1 &
pid=$!
# The program's windows on show, one id a line. A box is titled as the window is: they are told
# apart by their ids.
shown() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }
# Waits for a window on show other than those given; generous: a program that answers shows
# it in a second or two, one that blocks never does.
another() {
    for _ in $(seq 600); do
        for id in $(shown); do
            case " $* " in *" $id "*) ;; *) echo "$id"; return 0 ;; esac
        done
        sleep 0.1
    done
    return 1
}
box=$(another) || fail "no box came at start: the program did not answer"
[ "$(shown | wc -l)" -eq 1 ] || fail "the window came before the box"
xdotool windowfocus --sync "$box" key Return
window=$(another "$box") || fail "the window did not come after the box"
xdotool windowfocus --sync "$window" key ctrl+q
box=$(another "$window") || fail "no box at quit"
xdotool windowfocus --sync "$box" key Return
for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; exit $?; }
    sleep 0.1
done
fail "the program did not end after its box at quit"
SH
chmod +x "$work/session.sh"
QB_WORK="$work" QB_PROGRAM="$program" timeout 300 xvfb-run -a "$work/session.sh" ||
    fail "the session failed: $(cat "$work/program.log" 2>/dev/null)"
[ -p "$fifo" ] || fail "the fifo was replaced"
echo "PASS"
