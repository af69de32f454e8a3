#!/usr/bin/env bash
# Installs what is missing, builds Quillbarrow and the simulated radio (a release build, without
# the tests and benchmarks) and starts Quillbarrow.
# Arguments are passed on to the program. --simulated-radio also starts the simulated IC-7000
# on a pseudo-terminal and offers it in the port list.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# Before anything is installed or built: without a display the build would be minutes for nothing.
# Qt's platforms offscreen, minimal, vnc, linuxfb, eglfs and minimalegl draw without one.
needs_display=true
IFS=';' read -ra platforms <<<"${QT_QPA_PLATFORM:-}"
for platform in "${platforms[@]}"; do
    case ${platform%%:*} in
    offscreen | minimal | minimalegl | vnc | linuxfb | eglfs) needs_display=false ;;
    esac
done
if $needs_display && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Quillbarrow needs a graphical display: no DISPLAY or WAYLAND_DISPLAY is set." >&2
    echo "Start it from a desktop session, or try: xvfb-run ./run.sh" >&2
    exit 1
fi
. "$here/scripts/deps.sh"
echo "Quillbarrow: installing the packages that are missing, building the program and the" \
    "simulated radio in build-release (the first build takes several minutes), then starting it."
qb_install_deps
# Only what runs here: the tests and benchmarks are test.sh's.
qb_build build-release Release quillbarrow quillbarrow-sim

args=()
sim_pid=
for a in "$@"; do
    if [ "$a" = "--simulated-radio" ]; then
        sim=$here/build-release/tools/quillbarrow-sim/quillbarrow-sim
        if [ ! -x "$sim" ]; then
            echo "The simulated radio was not built." >&2
            exit 1
        fi
        link_file=$(mktemp)
        "$sim" --pty --print-path >"$link_file" &
        sim_pid=$!
        for _ in $(seq 50); do [ -s "$link_file" ] && break; sleep 0.1; done
        pty=$(head -n1 "$link_file")
        rm -f "$link_file"
        if [ -z "$pty" ]; then
            echo "The simulated radio did not start." >&2
            exit 1
        fi
        # The pseudo-terminal's number changes with every start; a fixed name pointing at it lets
        # the port chosen in Preferences be found again next time.
        runtime_dir=${XDG_RUNTIME_DIR:-/tmp/quillbarrow-$(id -u)}
        mkdir -p -m 700 "$runtime_dir"
        if [ ! -O "$runtime_dir" ]; then
            echo "$runtime_dir is not yours; set XDG_RUNTIME_DIR to a folder of your own." >&2
            exit 1
        fi
        port=$runtime_dir/quillbarrow-simulated-ic7000
        ln -sfn "$pty" "$port"
        echo "Simulated IC-7000 on $port ($pty)"
        export QUILLBARROW_EXTRA_PORTS="${port}${QUILLBARROW_EXTRA_PORTS:+:$QUILLBARROW_EXTRA_PORTS}"
    else
        args+=("$a")
    fi
done
trap '[ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null' EXIT
"$here/build-release/quillbarrow" "${args[@]}"
