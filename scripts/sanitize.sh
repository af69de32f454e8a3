#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan and runs
# them there: any report of either, or a leak of our own at exit, fails its test. The checks
# that run nothing the build compiled are left to test.sh (tests/CMakeLists.txt), and so are the
# end-to-end tests of tests/sanitizer_leaves_out.txt: the tests run here reach every line of the
# program the whole suite reaches (scripts/sanitizer_tests.py measured it).
# It is a clang build: clang compiles it in about half the time g++ takes, and with clang the
# libFuzzer harnesses of fuzz/ are built too and run as tests (fuzz/<name>, a few seconds each).
# The core they drive carries the fuzzer's coverage hooks too (QB_FUZZ_INSTRUMENT_CORE), so that
# libFuzzer is guided by the code under test and not only by the harness: the objects are
# compiled once for the tests and the harnesses alike, and the hooks cost the tests about a tenth
# more processor time (their wall time, spent waiting on the simulated radio, hardly changes).
# Arguments go to ctest (for example -R pages/memories/ to run some tests only).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/deps.sh"
# rigctl checks that the simulated radio speaks CI-V as the radio does; libclang-rt-dev holds
# clang's sanitizer and libFuzzer runtimes; Xvfb and xdotool make the pointer's drags of
# tests/pages/memories/test_memory_drag_x11; ccache and lld as for test.sh.
qb_stage "install (sanitizers)" qb_install_deps ccache lld libhamlib-utils clang libclang-rt-dev xvfb \
    xauth xdotool
qb_stage "configure (sanitizers)" qb_configure build-asan RelWithDebInfo -DQB_SANITIZE=ON \
    -DQB_FUZZ_INSTRUMENT_CORE=ON -DQB_SOURCES_PRECOMPILED_HEADERS=OFF -DCMAKE_CXX_COMPILER=clang++
qb_stage "build (clang, sanitizers)" cmake --build "$here/build-asan" -j "${QB_JOBS:-$(nproc)}"
cd "$here/build-asan"
qb_stage "tests (sanitizers)" qb_ctest "${QB_JOBS:-$(qb_test_jobs 8 500)}" "$@"
