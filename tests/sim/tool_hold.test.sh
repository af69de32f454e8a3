#!/usr/bin/env bash
# quillbarrow-sim --hold N:MS holds what goes back from the Nth frame on for MS and then gives it
# all at once, as an adapter or a router that pauses: a client behind the router socket sends two
# frequency reads with --hold 2:1500; the first is answered at once, the second's echo and answer
# come together, no sooner than the hold.
set -euo pipefail

. "$(dirname "$0")/../support/sim_tool.sh"

start_router_sim --hold 2:1500

python3 - "$socket" <<'PY'
import socket, sys, time
from router_client import FREQUENCY, connect, message
s = connect(sys.argv[1])
s.sendall(message(b"InitTRXPort,10,3,0,0") + message(b"SendToTrx," + FREQUENCY))
got = b""
buffer = b""
s.settimeout(0.2)
def take(until, seconds):
    # The radio's bytes as the router passes them on, one a message.
    global got, buffer
    deadline = time.time() + seconds
    while not until() and time.time() < deadline:
        try:
            buffer += s.recv(4096)
        except socket.timeout:
            continue
        while buffer and len(buffer) >= 1 + buffer[0]:
            text = buffer[1:1 + buffer[0]]
            buffer = buffer[1 + buffer[0]:]
            if text.startswith(b"TRX:") and len(text) == 5:
                got += text[4:]
take(lambda: got.count(b"\xfe\xfe\x00\x70") >= 1, 10)
if got.count(b"\xfe\xfe\x00\x70") != 1:
    print("FAIL the first read was not answered at once:", got.hex(" "))
    sys.exit(1)
got = b""
sent = time.time()
s.sendall(message(b"SendToTrx," + FREQUENCY))
take(lambda: got.count(b"\xfe") > 0, 1.2)
if got:
    print("FAIL bytes came back during the hold:", got.hex(" "))
    sys.exit(1)
take(lambda: got.count(b"\xfe\xfe\x00\x70") >= 1, 10)
held = time.time() - sent
if got.count(b"\xfe\xfe\x70\x00") != 1 or got.count(b"\xfe\xfe\x00\x70") != 1:
    print("FAIL the held echo and answer did not both come:", got.hex(" "))
    sys.exit(1)
print("ok   the second read's echo and answer came together after %.2f s" % held)
PY
