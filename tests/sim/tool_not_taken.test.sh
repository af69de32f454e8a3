#!/usr/bin/env bash
# quillbarrow-sim --not-taken BODY:MS takes no frame of that body for MS from the first of them
# on, echoes still coming: a client behind the router socket keys the radio, unkeys it (echoed,
# not answered, and a read of the key still says 1), and unkeys it again once the time is over,
# which the radio takes.
set -euo pipefail

. "$(dirname "$0")/../support/sim_tool.sh"

start_router_sim --not-taken 1C0000:1000

python3 - "$socket" <<'PY'
import sys, time
from router_client import OPEN_PORT, RadioBytes, connect, to_radio
s = connect(sys.argv[1])
radio = RadioBytes(s)
key, unkey, read = (bytes.fromhex(f) for f in ("FEFE70001C0001FD", "FEFE70001C0000FD", "FEFE70001C00FD"))
ok = bytes.fromhex("FEFE0070FBFD")
keyed = bytes.fromhex("FEFE00701C0001FD")
def send(frame):
    s.sendall(to_radio(frame))
s.sendall(OPEN_PORT)
send(key)
radio.take(lambda: ok in radio.got, 30)
if ok not in radio.got:
    print("FAIL the key was not answered:", radio.got.hex(" "))
    sys.exit(1)
radio.got = b""
send(unkey)
send(read)
radio.take(lambda: keyed in radio.got, 30)
if unkey not in radio.got or ok in radio.got or keyed not in radio.got:
    print("FAIL the unkey was taken in its time:", radio.got.hex(" "))
    sys.exit(1)
# Past the time from the first unkey on, however slow the machine: the next is taken.
time.sleep(1.5)
radio.got = b""
send(unkey)
send(read)
unkeyed = bytes.fromhex("FEFE00701C0000FD")
radio.take(lambda: unkeyed in radio.got, 30)
if ok not in radio.got or unkeyed not in radio.got:
    print("FAIL the unkey after its time was not taken:", radio.got.hex(" "))
    sys.exit(1)
print("ok   the unkey not taken for its time, and taken after it")
PY
