#!/usr/bin/env bash
# quillbarrow-sim --refuse BODY refuses every request of that body with FA and answers the rest:
# a client behind the router socket reads the S-meter (refused, twice) and the frequency (its
# data).
set -euo pipefail

. "$(dirname "$0")/../support/sim_tool.sh"

start_router_sim --refuse 1502

python3 - "$socket" <<'PY'
import sys
from router_client import OPEN_PORT, RadioBytes, connect, to_radio
s = connect(sys.argv[1])
radio = RadioBytes(s)
s_meter, frequency = (bytes.fromhex(f) for f in ("FEFE70001502FD", "FEFE700003FD"))
refused = bytes.fromhex("FEFE0070FAFD")
def send(frame):
    s.sendall(to_radio(frame))
s.sendall(OPEN_PORT)
for _ in range(2):
    radio.got = b""
    send(s_meter)
    radio.take(lambda: refused in radio.got, 30)
    if refused not in radio.got:
        print("FAIL the S-meter read was not refused:", radio.got.hex(" "))
        sys.exit(1)
radio.got = b""
send(frequency)
radio.take(lambda: bytes.fromhex("FEFE007003") in radio.got, 30)
if bytes.fromhex("FEFE007003") not in radio.got or refused in radio.got:
    print("FAIL the frequency read was not answered with its data:", radio.got.hex(" "))
    sys.exit(1)
print("ok   the S-meter read refused, the frequency read answered")
PY
