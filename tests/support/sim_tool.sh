# Sourced by the simulated radio tool's script tests (tests/sim/tool_*.test.sh): the tool built,
# python3 there for the scripted clients, and a work folder that goes at the end with the
# simulated radio, whose process id the test puts in sim_pid.
sim="${QB_BUILD_DIR:?QB_BUILD_DIR not set}/tools/quillbarrow-sim/quillbarrow-sim"
[ -x "$sim" ] || { echo "FAIL not built: $sim"; exit 1; }
command -v python3 >/dev/null 2>&1 || { echo "FAIL python3 is not installed: the client is a Python script"; exit 1; }

work=$(mktemp -d)
sim_pid=
cleanup() {
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Starts the simulated radio behind a router socket in the work folder with the options given
# (its output in $work/out, its log in $work/log) and waits for the socket: $socket.
start_router_sim() {
    socket="$work/Quillbarrow"
    QUILLBARROW_ROUTER_SOCKET="$socket" "$sim" --router "$@" >"$work/out" 2>"$work/log" &
    sim_pid=$!
    for _ in $(seq 100); do [ -S "$socket" ] && break; sleep 0.05; done
    [ -S "$socket" ] || { echo "FAIL no router socket at $socket"; cat "$work/log"; exit 1; }
}

# The scripted clients import router_client.py from here.
export PYTHONPATH="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
