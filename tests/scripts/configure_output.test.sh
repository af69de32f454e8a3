#!/usr/bin/env bash
# What run.sh, test.sh, scripts/sanitize.sh and scripts/package.sh tell the user while they
# build: what they do and that the first build takes several minutes, before anything else; and
# when configuring fails, what cmake said. The scripts run in a copy of the repository's scripts
# with cmake, cpack and dpkg-query replaced by stand-ins.
set -euo pipefail

src="${QB_SOURCE_DIR:?QB_SOURCE_DIR not set}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/repo/scripts" "$work/bin"
cp "$src/run.sh" "$src/test.sh" "$work/repo/"
cp "$src/scripts/deps.sh" "$src/scripts/sanitize.sh" "$src/scripts/package.sh" "$work/repo/scripts/"

# cmake: configuring says something on both streams and fails while QB_CONFIGURE_FAILS is set.
cat >"$work/bin/cmake" <<'SH'
#!/usr/bin/env bash
if [ "$1" = "-S" ]; then
    echo "-- The CXX compiler identification is GNU"
    if [ -n "${QB_CONFIGURE_FAILS:-}" ]; then
        echo "CMake Error at CMakeLists.txt:12 (find_package): Could not find Qt6SerialPort" >&2
        exit 1
    fi
    mkdir -p "$4"
    : >"$4/build.ninja"
    exit 0
fi
mkdir -p "$2"
printf '#!/usr/bin/env bash\n' >"$2/quillbarrow"
chmod +x "$2/quillbarrow"
SH
printf '#!/usr/bin/env bash\n' >"$work/bin/ctest"
printf '#!/usr/bin/env bash\necho "CPack: - package: $PWD/quillbarrow.deb generated."\n' >"$work/bin/cpack"
printf '#!/usr/bin/env bash\necho "install ok installed"\n' >"$work/bin/dpkg-query"
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH"
export QT_QPA_PLATFORM=offscreen

fail() { echo "FAIL $*"; exit 1; }

for script in run.sh test.sh scripts/sanitize.sh scripts/package.sh; do
    rm -rf "$work/repo/build-release" "$work/repo/build-test" "$work/repo/build-asan"

    # Configuring fails: the script stops, and cmake's own words reach the user.
    if QB_CONFIGURE_FAILS=1 "$work/repo/$script" >"$work/out" 2>"$work/err"; then
        fail "$script went on after configuring failed"
    fi
    grep -q 'Could not find Qt6SerialPort' "$work/err" ||
        fail "$script hid the configure error: $(cat "$work/err")"
    grep -q 'The CXX compiler identification' "$work/err" ||
        fail "$script showed only part of what cmake said: $(cat "$work/err")"

    # The first build: said before it starts, then the configure output stays in its log.
    "$work/repo/$script" >"$work/out" 2>"$work/err" || fail "$script failed: $(cat "$work/err")"
    grep -q 'several minutes' "$work/out" || fail "$script did not say the first build takes long"
    if grep -q 'The CXX compiler identification' "$work/out" "$work/err"; then
        fail "$script showed cmake's output although configuring went well"
    fi
    ls "$work"/repo/build-*/configure.log >/dev/null 2>&1 || fail "$script kept no configure log"

    # A later build does not say it again.
    "$work/repo/$script" >"$work/out" 2>"$work/err" || fail "$script failed: $(cat "$work/err")"
    if grep -q 'First build' "$work/out"; then
        fail "$script called a later build the first"
    fi
done

# run.sh says first what it does.
"$work/repo/run.sh" >"$work/out" 2>&1
head -n1 "$work/out" | grep -q '^Quillbarrow: installing the packages that are missing, building' ||
    fail "run.sh does not begin by saying what it does: $(head -n1 "$work/out")"
echo "PASS"
