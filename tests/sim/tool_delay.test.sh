#!/usr/bin/env bash
# quillbarrow-sim --delay MS and its other name --slow MS (the manual page names both) hold every
# answer MS milliseconds: for each spelling a client behind the router socket sends a frequency
# read and gets the answer, not before the delay. A bad delay is refused for both.
set -euo pipefail

. "$(dirname "$0")/../support/sim_tool.sh"

# Refused is the usage and exit code 2 at once; a simulated radio that starts is killed after a
# while, which fails.
for option in --delay --slow; do
    for bad in -5 abc ""; do
        status=0
        timeout 30 "$sim" --router "$option" "$bad" >/dev/null 2>&1 </dev/null || status=$?
        [ $status = 2 ] || { echo "FAIL $option '$bad' was not refused (exit $status)"; exit 1; }
    done
done

for option in --delay --slow; do
    socket="$work/Quillbarrow$option"
    QUILLBARROW_ROUTER_SOCKET="$socket" "$sim" --router "$option" 600 >"$work/out" 2>"$work/log" &
    sim_pid=$!
    for _ in $(seq 200); do [ -S "$socket" ] && break; kill -0 "$sim_pid" 2>/dev/null || break; sleep 0.05; done
    [ -S "$socket" ] || { echo "FAIL $option 600: no router socket at $socket"; cat "$work/log"; exit 1; }
    python3 - "$socket" "$option" <<'PY'
import socket, sys, time
from router_client import FREQUENCY, MODE, connect, message
s = connect(sys.argv[1])
frequency = FREQUENCY
answer = bytes.fromhex("FE FE 00 70 03 00 50 19 14 00 FD")
s.sendall(message(b"InitTRXPort,10,3,0,0"))
sent = time.monotonic()
s.sendall(message(b"SendToTrx," + frequency))
got, buffer = b"", b""
s.settimeout(1)
# A wait with no bound but a generous one: a busy machine only makes the answer later.
deadline = time.monotonic() + 60
while answer not in got and time.monotonic() < deadline:
    try:
        buffer += s.recv(4096)
    except socket.timeout:
        continue
    while buffer and len(buffer) >= 1 + buffer[0]:
        text, buffer = buffer[1:1 + buffer[0]], buffer[1 + buffer[0]:]
        if text.startswith(b"TRX:") and len(text) == 5:
            got += text[4:]
if answer not in got:
    print(f"FAIL {sys.argv[2]} 600: the answer never came:", got.hex(" "))
    sys.exit(1)
waited = time.monotonic() - sent
if waited < 0.6:
    print(f"FAIL {sys.argv[2]} 600: the answer came {waited:.3f} s after the request")
    sys.exit(1)
print(f"ok   {sys.argv[2]} 600: the answer came {waited:.3f} s after the request")
PY
    kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null || true
    sim_pid=
done
echo PASS
