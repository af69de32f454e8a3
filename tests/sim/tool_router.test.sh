#!/usr/bin/env bash
# quillbarrow-sim behind the router socket: a client speaking the program's side of the router
# messages gets the echo and the answer as "TRX:" bytes, and the socket file goes when the
# simulated radio is stopped.
set -euo pipefail

. "$(dirname "$0")/../support/sim_tool.sh"

socket="$work/Quillbarrow"
QUILLBARROW_ROUTER_SOCKET="$socket" "$sim" --router --print-path >"$work/path" 2>"$work/log" &
sim_pid=$!
# The socket is made before its path is printed: both are waited for.
for _ in $(seq 100); do [ -S "$socket" ] && [ -s "$work/path" ] && break; sleep 0.05; done
[ -S "$socket" ] || { echo "FAIL no router socket at $socket"; cat "$work/log"; exit 1; }
[ "$(head -n1 "$work/path")" = "$socket" ] || { echo "FAIL printed path"; exit 1; }

python3 - "$socket" <<'PY'
import sys, time
from router_client import FREQUENCY, MODE, connect, message
s = connect(sys.argv[1])
frame = FREQUENCY
s.sendall(message(b"InitTRXPort,10,3,0,0") + message(b"SendToTrx," + frame))
want = frame + bytes.fromhex("FE FE 00 70 03 00 50 19 14 00 FD")
got = b""
buffer = b""
s.settimeout(5)
deadline = time.time() + 5
while len(got) < len(want) and time.time() < deadline:
    buffer += s.recv(4096)
    while buffer and len(buffer) >= 1 + buffer[0]:
        text = buffer[1:1 + buffer[0]]
        buffer = buffer[1 + buffer[0]:]
        if text.startswith(b"TRX:") and len(text) == 5:
            got += text[4:]
if got != want:
    print("FAIL got", got.hex(" "), "want", want.hex(" "))
    sys.exit(1)
print("ok   echo and answer as TRX: messages")
PY

kill "$sim_pid"
wait "$sim_pid" 2>/dev/null || true
sim_pid=
if [ -e "$socket" ]; then
    echo "FAIL the socket file was left behind"
    exit 1
fi
echo "ok   socket removed on exit"
