# Sourced by a session script that xvfb-run runs: starts the real program on that X server and
# gives the script what it drives the program with (xdotool). QB_PROGRAM is the program, QB_WORK
# a folder of the test's own, which is the program's home and holds its preferences folder
# (config/), its router socket and its output (program.log). QB_TRACE set traces the session.
set -uo pipefail
[ -n "${QB_TRACE:-}" ] && set -x
fail() { echo "FAIL $*"; kill "$pid" 2>/dev/null; exit 1; }
env -u QT_QPA_PLATFORM HOME="$QB_WORK" XDG_CONFIG_HOME="$QB_WORK/config" \
    QUILLBARROW_ROUTER_SOCKET="$QB_WORK/router" "$QB_PROGRAM" >"$QB_WORK/program.log" 2>&1 &
pid=$!
# The program's windows on show, one id a line. A box is titled as the window is: they are told
# apart by their ids.
shown() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }
# Waits for a window on show other than those given and prints its id; fails at once when the
# program has ended. Generous: a program that answers shows it in a second or two, one that
# blocks never does.
another() {
    for _ in $(seq 600); do
        for id in $(shown); do
            case " $* " in *" $id "*) ;; *) echo "$id"; return 0 ;; esac
        done
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
# Waits for the program to end and ends the session with its exit status; fails with the
# message given when it does not end.
ends() {
    for _ in $(seq 600); do
        kill -0 "$pid" 2>/dev/null || { wait "$pid"; exit $?; }
        sleep 0.1
    done
    fail "$1"
}
