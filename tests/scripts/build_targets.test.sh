#!/usr/bin/env bash
# run.sh builds only what it runs (the program and the simulated radio), test.sh everything,
# scripts/sanitize.sh everything with the sanitizers in a folder of its own, scripts/package.sh
# what run.sh builds and then packages it: the scripts run in a copy of the repository's scripts
# with cmake, ctest, cpack, dpkg-query and the program replaced by stand-ins that record how
# they were called.
set -euo pipefail

src="${QB_SOURCE_DIR:?QB_SOURCE_DIR not set}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/repo/scripts" "$work/bin"
cp "$src/run.sh" "$src/test.sh" "$work/repo/"
cp "$src/scripts/deps.sh" "$src/scripts/sanitize.sh" "$src/scripts/package.sh" "$work/repo/scripts/"

# cmake: records every call; a build makes the program a stand-in that records its start.
cat >"$work/bin/cmake" <<'SH'
#!/usr/bin/env bash
echo "cmake $*" >>"$QB_CALLS"
if [ "$1" = "--build" ]; then
    mkdir -p "$2"
    printf '#!/usr/bin/env bash\necho "program $*" >>"%s"\n' "$QB_CALLS" >"$2/quillbarrow"
    chmod +x "$2/quillbarrow"
fi
SH
printf '#!/usr/bin/env bash\necho "ctest $*" >>"$QB_CALLS"\n' >"$work/bin/ctest"
# cpack: records the folder it ran in and says where it put the package, as cpack does.
printf '#!/usr/bin/env bash\necho "cpack $* in $PWD" >>"$QB_CALLS"\necho "CPack: - package: $PWD/quillbarrow_1_amd64.deb generated."\n' \
    >"$work/bin/cpack"
# Every package is there: nothing is installed.
printf '#!/usr/bin/env bash\necho "install ok installed"\n' >"$work/bin/dpkg-query"
chmod +x "$work/bin/"*

export QB_CALLS="$work/calls"
export PATH="$work/bin:$PATH"
export QT_QPA_PLATFORM=offscreen

: >"$QB_CALLS"
(cd "$work" && ./repo/run.sh --some-argument) >/dev/null
builds=$(grep '^cmake --build' "$QB_CALLS")
case "$builds" in
*"build-release -j "*" --target quillbarrow quillbarrow-sim") ;;
*) echo "FAIL run.sh builds: $builds"; exit 1 ;;
esac
[ "$(grep -c '^cmake --build' "$QB_CALLS")" = 1 ] || { echo "FAIL run.sh builds more than once"; exit 1; }
grep -q '^program --some-argument$' "$QB_CALLS" || { echo "FAIL run.sh did not start the program"; exit 1; }

: >"$QB_CALLS"
(cd "$work" && ./repo/test.sh) >/dev/null
builds=$(grep '^cmake --build' "$QB_CALLS")
case "$builds" in
*"--target"*) echo "FAIL test.sh builds only some targets: $builds"; exit 1 ;;
*"build-test -j "*) ;;
*) echo "FAIL test.sh builds: $builds"; exit 1 ;;
esac
grep -q '^ctest ' "$QB_CALLS" || { echo "FAIL test.sh did not run ctest"; exit 1; }

: >"$QB_CALLS"
(cd "$work" && ./repo/scripts/sanitize.sh -R some/) >/dev/null
grep -q '^cmake -S .* -B .*/build-asan .*-DQB_SANITIZE=ON' "$QB_CALLS" ||
    { echo "FAIL sanitize.sh does not configure build-asan with QB_SANITIZE"; exit 1; }
# The fuzz harnesses built there see the coverage of the code they drive.
grep -q '^cmake -S .* -B .*/build-asan .*-DQB_FUZZ_INSTRUMENT_CORE=ON' "$QB_CALLS" ||
    { echo "FAIL sanitize.sh does not instrument the core for the fuzz harnesses"; exit 1; }
builds=$(grep '^cmake --build' "$QB_CALLS")
case "$builds" in
*"--target"*) echo "FAIL sanitize.sh builds only some targets: $builds"; exit 1 ;;
*"build-asan -j "*) ;;
*) echo "FAIL sanitize.sh builds: $builds"; exit 1 ;;
esac
grep -q '^ctest .*-R some/$' "$QB_CALLS" || { echo "FAIL sanitize.sh did not run ctest with its arguments"; exit 1; }

: >"$QB_CALLS"
(cd "$work" && ./repo/scripts/package.sh) >"$work/out"
builds=$(grep '^cmake --build' "$QB_CALLS")
case "$builds" in
*"build-release -j "*" --target quillbarrow quillbarrow-sim") ;;
*) echo "FAIL package.sh builds: $builds"; exit 1 ;;
esac
grep -q '^cpack -G DEB in .*/repo/build-release$' "$QB_CALLS" ||
    { echo "FAIL package.sh does not run cpack -G DEB in build-release: $(cat "$QB_CALLS")"; exit 1; }
grep -q '^Package: .*/repo/build-release/quillbarrow_1_amd64.deb$' "$work/out" ||
    { echo "FAIL package.sh does not say where the package is: $(cat "$work/out")"; exit 1; }
echo "PASS"
