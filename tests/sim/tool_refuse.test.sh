#!/usr/bin/env bash
# quillbarrow-sim --refuse BODY refuses every request whose body is BODY with FA and answers the
# rest, as its manual page says: a request whose body only begins with BODY is not it. A client
# behind the router socket sends each row's reads to a simulated radio started with the row's
# option: each refused (twice, as often as it comes) or answered with its data.
set -euo pipefail

. "$(dirname "$0")/../support/sim_tool.sh"

# Each row: the body refused, then each read's frame and what it meets ("refused", or
# "answered" with its data).
rows=(
    "1502 FEFE70001502FD:refused FEFE700003FD:answered"
    "14 FEFE70001401FD:answered FEFE70001402FD:answered"
)

for row in "${rows[@]}"; do
    read -r body reads <<<"$row"
    start_router_sim --refuse "$body"
    python3 - "$socket" "$body" $reads <<'PY'
import sys
from router_client import OPEN_PORT, RadioBytes, connect, to_radio
path, body, reads = sys.argv[1], sys.argv[2], sys.argv[3:]
s = connect(path)
radio = RadioBytes(s)
refused = bytes.fromhex("FEFE0070FAFD")
s.sendall(OPEN_PORT)
for read in reads:
    frame, meets = read.split(":")
    frame = bytes.fromhex(frame)
    # The answer's start: the radio's address, then the request's body.
    answer = bytes.fromhex("FEFE0070") + frame[4:-1]
    for _ in range(2 if meets == "refused" else 1):
        radio.got = b""
        s.sendall(to_radio(frame))
        if meets == "refused":
            radio.take(lambda: refused in radio.got, 30)
            if refused not in radio.got:
                print(f"FAIL --refuse {body}: {frame.hex()} was not refused:", radio.got.hex(" "))
                sys.exit(1)
        else:
            radio.take(lambda: answer in radio.got or refused in radio.got, 30)
            if answer not in radio.got or refused in radio.got:
                print(f"FAIL --refuse {body}: {frame.hex()} was not answered with its data:",
                      radio.got.hex(" "))
                sys.exit(1)
    print(f"ok   --refuse {body}: {frame.hex()} {meets}")
PY
    kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null || true
    sim_pid=
    rm -f "$socket"
done
