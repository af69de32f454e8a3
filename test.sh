#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with ctest.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/scripts/deps.sh"
echo "Quillbarrow tests: installing the packages that are missing, building everything in" \
    "build-test (the first build takes several minutes), then running every test."
# rigctl checks that the simulated radio speaks CI-V as the radio does; clang, that a clang build
# of the program carries no fuzzing instrumentation (tests/scripts/fuzz_instrumentation).
qb_install_deps libhamlib-utils clang
qb_build build-test RelWithDebInfo
cd "$here/build-test"
ctest --output-on-failure -j "$(nproc)" "$@"
