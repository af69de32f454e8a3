#!/usr/bin/env bash
# quillbarrow-sim --late BODY:MS holds the answer to the first request of that body MS later
# than the rest, however long past the program's own wait (here 3 s, beyond its 2.5 s of a
# late answer owed): a client behind the router socket sends a frequency read and at once a mode
# read; the mode read's echo comes, and the frequency's answer still comes after it.
set -euo pipefail

. "$(dirname "$0")/../support/sim_tool.sh"

start_router_sim --late 03:3000

python3 - "$socket" <<'PY'
import socket, sys, time
from router_client import FREQUENCY, MODE, connect, message
s = connect(sys.argv[1])
frequency, mode = FREQUENCY, MODE
s.sendall(message(b"InitTRXPort,10,3,0,0") + message(b"SendToTrx," + frequency)
          + message(b"SendToTrx," + mode))
answer = bytes.fromhex("FE FE 00 70 03 00 50 19 14 00 FD")
got = b""
buffer = b""
s.settimeout(1)
# Far beyond the 3 s the answer is held: a line that never brings it fails, however slow the
# machine.
deadline = time.time() + 30
while answer not in got and time.time() < deadline:
    try:
        buffer += s.recv(4096)
    except socket.timeout:
        continue
    while buffer and len(buffer) >= 1 + buffer[0]:
        text = buffer[1:1 + buffer[0]]
        buffer = buffer[1 + buffer[0]:]
        if text.startswith(b"TRX:") and len(text) == 5:
            got += text[4:]
if answer not in got:
    print("FAIL the late answer never came:", got.hex(" "))
    sys.exit(1)
if mode not in got or got.index(answer) < got.index(mode):
    print("FAIL the late answer came before the next request's echo:", got.hex(" "))
    sys.exit(1)
print("ok   the answer held 3 s came after the next request's echo")
PY
