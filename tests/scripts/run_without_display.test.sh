#!/usr/bin/env bash
# run.sh without a display says so at once and stops before it installs or builds anything: a
# build of minutes would end in the same message. A platform that needs no display
# (QT_QPA_PLATFORM=offscreen) lets it go on. The script runs in a copy of the repository's
# scripts with cmake, ctest and dpkg-query replaced by stand-ins that note each call.
set -euo pipefail

src="${QB_SOURCE_DIR:?QB_SOURCE_DIR not set}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/repo/scripts" "$work/bin"
cp "$src/run.sh" "$work/repo/"
cp "$src/scripts/deps.sh" "$work/repo/scripts/"

cat >"$work/bin/cmake" <<'SH'
#!/usr/bin/env bash
echo "cmake $*" >>"$QB_CALLS"
if [ "$1" = "-S" ]; then
    mkdir -p "$4"
    : >"$4/build.ninja"
    exit 0
fi
mkdir -p "$2"
printf '#!/usr/bin/env bash\n' >"$2/quillbarrow"
chmod +x "$2/quillbarrow"
SH
for tool in ctest dpkg-query apt-get sudo; do
    printf '#!/usr/bin/env bash\necho "%s $*" >>"$QB_CALLS"\necho "install ok installed"\n' \
        "$tool" >"$work/bin/$tool"
done
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH"
export QB_CALLS="$work/calls"

fail() { echo "FAIL $*"; exit 1; }

# Ways of having no display: nothing set, or a platform that needs one.
cases=(
    "unset"
    "QT_QPA_PLATFORM=xcb"
    "QT_QPA_PLATFORM=wayland"
    "QT_QPA_PLATFORM="
)
for case in "${cases[@]}"; do
    rm -rf "$work/repo/build-release" "$QB_CALLS"
    : >"$QB_CALLS"
    environment=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
    [ "$case" != unset ] && environment+=("$case")
    start=$SECONDS
    if "${environment[@]}" "$work/repo/run.sh" >"$work/out" 2>"$work/err"; then
        fail "$case: run.sh went on without a display"
    fi
    [ $((SECONDS - start)) -le 5 ] || fail "$case: run.sh took $((SECONDS - start)) s to stop"
    grep -q 'Quillbarrow needs a graphical display' "$work/err" ||
        fail "$case: run.sh did not say it needs a display: $(cat "$work/err")"
    grep -q 'xvfb-run ./run.sh' "$work/err" ||
        fail "$case: run.sh did not name the way round it: $(cat "$work/err")"
    [ ! -s "$QB_CALLS" ] || fail "$case: run.sh installed or built first: $(cat "$QB_CALLS")"
    [ ! -e "$work/repo/build-release" ] || fail "$case: run.sh made build-release"
    if grep -q 'installing the packages' "$work/out"; then
        fail "$case: run.sh announced a build it was not going to make"
    fi
done

# Platforms that need no display, and a display: run.sh builds and starts the program.
for case in "QT_QPA_PLATFORM=offscreen" "QT_QPA_PLATFORM=minimal" "DISPLAY=:99" \
    "WAYLAND_DISPLAY=wayland-0"; do
    rm -rf "$work/repo/build-release"
    : >"$QB_CALLS"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$case" "$work/repo/run.sh" \
        >"$work/out" 2>"$work/err" || fail "$case: run.sh stopped: $(cat "$work/err")"
    grep -q '^cmake --build' "$QB_CALLS" || fail "$case: run.sh did not build"
done
echo "PASS"
