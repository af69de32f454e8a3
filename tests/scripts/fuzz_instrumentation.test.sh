#!/usr/bin/env bash
# A build of the program is uninstrumented whatever the compiler: only the fuzz harnesses carry
# the fuzzer's hooks and the sanitizers, and the core (with the program, built from the same
# objects) only when QB_FUZZ_INSTRUMENT_CORE asks for it. The sanitizer build of
# scripts/sanitize.sh asks for it: there every object of the core a harness links carries the
# fuzzer's coverage hooks, so that libFuzzer sees the code the harness drives. Each compiler there is configures a
# build folder of its own, and the commands ninja would run for a target are read, nothing
# built. Without clang the fuzz targets are not made at all, so what clang builds cannot be
# seen: the test fails naming the compiler that is missing (./test.sh installs clang). A build
# without clang says while configuring that it registers none of the harnesses.
set -euo pipefail

src="${QB_SOURCE_DIR:?QB_SOURCE_DIR not set}"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL $*"; exit 1; }

# core_covered FOLDER TARGET: every source of the core (under src/ of the source tree) that the
# target's commands compile is compiled with the fuzzer's coverage hooks, and there is at least
# one. The sources are told by ninja's own compile commands, relative to the source tree
# (compiled_sources.py): the checkout's own path may hold "src/", blanks or any letters.
core_covered() {
    local listed compiles
    listed=$(python3 "$here/compiled_sources.py" "$work/$1" "$2" "$src") ||
        fail "the compile commands for $2 in $1 cannot be had"
    compiles=$(grep -E -- $'^src/[^\t]*\t' <<<"$listed") ||
        fail "the commands for $2 in $1 compile no source of the core"
    ! grep -v -q -- '-fsanitize=fuzzer-no-link' <<<"$compiles"
}

# configure COMPILER [OPTION...]: one build folder a compiler, configured again for each set of
# options (the compiler's checks are kept from the first time). The option is cleared first, so
# that a case without it gets its default, not what the case before set.
configure() {
    local compiler=$1
    shift
    cmake -S "$src" -B "$work/$compiler" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_COMPILER="$compiler" "$@" >"$work/$compiler.log" 2>&1 ||
        fail "configuring with $compiler $*: $(tail -n 20 "$work/$compiler.log")"
}

# instrumented FOLDER TARGET: the commands that build the target name a sanitizer.
instrumented() {
    local commands
    commands=$(ninja -C "$work/$1" -t commands "$2") || fail "ninja knows no target $2 in $1"
    grep -q -- '-fsanitize' <<<"$commands"
}

# compiler | options (none: the defaults) | target | instrumented or not, or "core": the core's
# objects the target links carry the coverage hooks
cases='
g++||quillbarrow|no
g++||quillbarrow_core|no
clang++||quillbarrow|no
clang++||quillbarrow_core|no
clang++||receive_fuzz|yes
clang++|-DQB_FUZZ_INSTRUMENT_CORE=ON|quillbarrow|yes
clang++|-DQB_FUZZ_INSTRUMENT_CORE=ON|receive_fuzz|yes
clang++|-DQB_FUZZ_INSTRUMENT_CORE=ON|receive_fuzz|core
clang++|-DQB_SANITIZE=ON -DQB_FUZZ_INSTRUMENT_CORE=ON|csv_import_fuzz|core
'
command -v python3 >/dev/null 2>&1 ||
    fail "python3 is not installed: the compile commands are read by a Python script"
for compiler in g++ clang++; do
    command -v "$compiler" >/dev/null ||
        fail "$compiler is not installed: what a build with it gives cannot be checked"
done
configured=""
while IFS='|' read -r compiler options target expected; do
    [ -n "$compiler" ] || continue
    if [ "$configured" != "$compiler $options" ]; then
        # shellcheck disable=SC2086 # the options are words
        configure "$compiler" -UQB_FUZZ_INSTRUMENT_CORE -UQB_SANITIZE $options
        configured="$compiler $options"
    fi
    if [ "$expected" = core ]; then
        core_covered "$compiler" "$target" ||
            fail "$compiler $options: the core $target links is built without the coverage hooks"
    elif instrumented "$compiler" "$target"; then
        [ "$expected" = yes ] || fail "$compiler $options: $target is built with a sanitizer"
    else
        [ "$expected" = no ] || fail "$compiler $options: $target is built without the fuzzer's instrumentation"
    fi
done <<<"$cases"

# A build without clang registers no harness, and says so while configuring; a clang build says
# how many it registers. ($work/<compiler>.log holds what each said last.)
grep -qE 'Fuzzing: none of the [1-9][0-9]* fuzz harnesses is built or run as a test: libFuzzer needs clang' \
    "$work/g++.log" || fail "g++ registers no fuzz harness and does not say so: $(grep -i fuzz "$work/g++.log")"
grep -qE 'Fuzzing: [1-9][0-9]* fuzz harnesses, each built and run as a test' "$work/clang++.log" ||
    fail "clang++ does not say which fuzz harnesses it registers: $(grep -i fuzz "$work/clang++.log")"
echo "PASS"
