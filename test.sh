#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with ctest.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/scripts/deps.sh"
echo "Quillbarrow tests: installing the packages that are missing, building everything in" \
    "build-test (the first build takes several minutes), then running every test."
# rigctl checks that the simulated radio speaks CI-V as the radio does; clang, that a clang build
# of the program carries no fuzzing instrumentation (tests/scripts/fuzz_instrumentation); Xvfb and
# xdotool, that the pointer's drags in the memory table move channels whole
# (tests/pages/memories/test_memory_drag_x11, on an X server of its own); desktop-file-utils,
# appstream, man-db and dpkg-dev, that what is installed and packaged is whole and valid: the
# menu entry, the metainfo, the manual pages and the package's dependencies
# (tests/packaging/install_and_package).
# ccache: a build in another checkout of the same sources takes this one's objects (qb_configure);
# lld links the program and the tests in a fraction of the time GNU ld takes (CMakeLists.txt).
qb_stage "install" qb_install_deps ccache lld libhamlib-utils clang xvfb xauth xdotool \
    desktop-file-utils appstream man-db dpkg-dev chirp
qb_stage "build (g++)" qb_build build-test RelWithDebInfo
cd "$here/build-test"
qb_stage "tests (g++)" qb_ctest "$(qb_test_jobs 16 150)" "$@"
