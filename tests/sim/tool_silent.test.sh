#!/usr/bin/env bash
# quillbarrow-sim --ignore BODY answers no request of that body, and --silent-from N nothing from
# the Nth frame on, echoes still coming: a client behind the router socket sends a frequency read,
# a mode read and the frequency read again, with --ignore 04 --silent-from 3; only the first
# frequency read is answered.
set -euo pipefail

. "$(dirname "$0")/../support/sim_tool.sh"

start_router_sim --ignore 04 --silent-from 3

python3 - "$socket" <<'PY'
import socket, sys, time
from router_client import FREQUENCY, MODE, connect, message
s = connect(sys.argv[1])
frequency, mode = FREQUENCY, MODE
s.sendall(message(b"InitTRXPort,10,3,0,0") + message(b"SendToTrx," + frequency)
          + message(b"SendToTrx," + mode) + message(b"SendToTrx," + frequency))
got = b""
buffer = b""
s.settimeout(0.5)
def take(until):
    # The radio's bytes as the router passes them on, one a message.
    global got, buffer
    while not until():
        try:
            buffer += s.recv(4096)
        except socket.timeout:
            return
        while buffer and len(buffer) >= 1 + buffer[0]:
            text = buffer[1:1 + buffer[0]]
            buffer = buffer[1 + buffer[0]:]
            if text.startswith(b"TRX:") and len(text) == 5:
                got += text[4:]
# Every echo in, and then whatever follows them until the line has been quiet a while.
deadline = time.time() + 30
while got.count(b"\xfe\xfe\x70\x00") < 3 and time.time() < deadline:
    take(lambda: got.count(b"\xfe\xfe\x70\x00") >= 3)
time.sleep(1)
take(lambda: False)
answers = got.count(b"\xfe\xfe\x00\x70")
if got.count(b"\xfe\xfe\x70\x00") != 3 or answers != 1 or b"\xfe\xfe\x00\x70\x03" not in got:
    print("FAIL not only the first frequency read answered:", got.hex(" "))
    sys.exit(1)
print("ok   the ignored read and everything from the third frame on went unanswered")
PY
