#!/usr/bin/env bash
# The program started where there is no display to show its window on says in one line what is
# missing and how to run it, and ends with status 1: Qt would end it with an abort (status 134)
# and words of its own plugins. Each way of having no display: nothing set, a platform that needs
# an X or a Wayland display that is not there, named in the environment or on the command line
# (found before Qt is asked for a window); DISPLAY naming a display where no X server runs, and
# WAYLAND_DISPLAY alone (found as Qt tries to open them).
set -euo pipefail

build="${QB_BUILD_DIR:?QB_BUILD_DIR not set}"
program="$build/quillbarrow"
[ -x "$program" ] || { echo "FAIL $program is not built"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

# A display number no X server has taken (neither its lock nor its socket is there).
dead=400
while [ -e "/tmp/.X$dead-lock" ] || [ -e "/tmp/.X11-unix/X$dead" ]; do dead=$((dead + 1)); done

# Each case: the environment's words, then the arguments, then what the message must name.
cases=(
    "DISPLAY=:$dead|--|DISPLAY names :$dead, where no X server answers"
    "WAYLAND_DISPLAY=wayland-0|--|only WAYLAND_DISPLAY is set (wayland-0)"
    "|--|neither DISPLAY nor WAYLAND_DISPLAY is set"
    "QT_QPA_PLATFORM=xcb|--|the platform xcb needs an X display"
    "QT_QPA_PLATFORM=wayland|--|the platform wayland needs a Wayland display"
    "WAYLAND_DISPLAY=wayland-0|-platform xcb|the platform xcb needs an X display"
    "QT_QPA_PLATFORM=offscreen|-platform xcb|the platform xcb needs an X display"
)
for case in "${cases[@]}"; do
    IFS='|' read -r setting arguments words <<<"$case"
    environment=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home"
        XDG_CONFIG_HOME="$work/config")
    [ -n "$setting" ] && environment+=("$setting")
    read -ra args <<<"${arguments#--}"
    status=0
    timeout 60 "${environment[@]}" "$program" "${args[@]}" >"$work/out" 2>"$work/err" ||
        status=$?
    what="${setting:-nothing set} ${arguments#--}"
    [ "$status" -eq 1 ] || fail "$what: exit status $status, not 1: $(cat "$work/err")"
    grep -qF "$words" "$work/err" || fail "$what: the message does not say '$words': $(cat "$work/err")"
    grep -qF 'xvfb-run quillbarrow' "$work/err" ||
        fail "$what: the message does not say how to run it: $(cat "$work/err")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$what: more than the message was said: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "$what: said on standard output: $(cat "$work/out")"
    [ ! -e "$work/config" ] || fail "$what: the program made its preferences folder"
done
[ "$failures" -eq 0 ] || exit 1
echo "PASS"
