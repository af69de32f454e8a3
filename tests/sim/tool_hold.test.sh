#!/usr/bin/env bash
# quillbarrow-sim --hold N:MS holds what goes back from the Nth frame on for MS and then gives it
# all at once, as an adapter or a router that pauses: a client behind the router socket sends two
# frequency reads with --hold 2:1500; the first is answered at once, the second's echo and answer
# come together, no sooner than the hold.
set -euo pipefail

. "$(dirname "$0")/../support/sim_tool.sh"

start_router_sim --hold 2:1500

python3 - "$socket" <<'PY'
import sys, time
from router_client import FREQUENCY, RadioBytes, connect, message
s = connect(sys.argv[1])
s.sendall(message(b"InitTRXPort,10,3,0,0") + message(b"SendToTrx," + FREQUENCY))
radio = RadioBytes(s)
answers = lambda: radio.got.count(b"\xfe\xfe\x00\x70")
radio.take(lambda: answers() >= 1, 10)
if answers() != 1:
    print("FAIL the first read was not answered at once:", radio.got.hex(" "))
    sys.exit(1)
radio.got = b""
sent = time.time()
s.sendall(message(b"SendToTrx," + FREQUENCY))
radio.take(lambda: len(radio.got) > 0, 1.2)
if radio.got:
    print("FAIL bytes came back during the hold:", radio.got.hex(" "))
    sys.exit(1)
radio.take(lambda: answers() >= 1, 10)
held = time.time() - sent
if radio.got.count(b"\xfe\xfe\x70\x00") != 1 or answers() != 1:
    print("FAIL the held echo and answer did not both come:", radio.got.hex(" "))
    sys.exit(1)
print("ok   the second read's echo and answer came together after %.2f s" % held)
PY
