#!/usr/bin/env bash
# quillbarrow-sim --baud: a bad rate is refused; on a line of 1200 baud two frames written at
# once collide, the second starting as the radio's answer to the first does: the controller
# hears the first frame's echo, the answer's first byte and the jam FC, and nothing of the second.
set -euo pipefail

. "$(dirname "$0")/../support/sim_tool.sh"

for bad in 0 -5 abc 2000000; do
    if "$sim" --pty --baud "$bad" >/dev/null 2>&1; then
        echo "FAIL --baud $bad was taken"; exit 1
    fi
done

"$sim" --pty --baud 1200 >"$work/path" 2>"$work/log" &
sim_pid=$!
for _ in $(seq 100); do [ -s "$work/path" ] && break; sleep 0.05; done
pty=$(head -n1 "$work/path")
[ -e "$pty" ] || { echo "FAIL no pseudo-terminal"; cat "$work/log"; exit 1; }

python3 - "$pty" <<'PY'
import os, sys, termios, time, tty
fd = os.open(sys.argv[1], os.O_RDWR | os.O_NOCTTY)
tty.setraw(fd)
time.sleep(0.2)  # the simulated radio takes in the open first
os.write(fd, bytes.fromhex("FEFE700003FD" "FEFE700004FD"))
heard = b""
deadline = time.time() + 3
while time.time() < deadline:
    import select
    r, _, _ = select.select([fd], [], [], 0.1)
    if r:
        heard += os.read(fd, 256)
want = bytes.fromhex("FEFE700003FD" "FE" "FC")
if heard != want:
    print("FAIL heard", heard.hex(" ").upper(), "wanted", want.hex(" ").upper())
    sys.exit(1)
print("PASS")
PY
