#!/usr/bin/env bash
# Every fuzz harness is built and run as a test: a file that defines libFuzzer's entry
# (LLVMFuzzerTestOneInput) is one of those fuzz/CMakeLists.txt registers (fuzz/Harnesses.cmake:
# a C++ source anywhere under fuzz/), whatever its folder or name (fuzz_harnesses.py).
# The check first runs on planted_fuzz/, a tree of planted harnesses, with the real rule: it must
# name every line there that ends "planted" and none that ends "decoy"; then on the source tree,
# which must pass.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=${QB_SOURCE_DIR:-$(cd "$here/../.." && pwd)}
check="$here/fuzz_harnesses.py"
lister="$repo/fuzz/ListHarnesses.cmake"
planted="$here/planted_fuzz"
command -v python3 >/dev/null 2>&1 || { echo "FAIL python3 is not installed: the check is a Python script"; exit 1; }
command -v cmake >/dev/null 2>&1 || { echo "FAIL cmake is not installed: the harnesses are listed by it"; exit 1; }

. "$here/expect_plants.sh"
expect_planted_lines "$planted" harnesses python3 "$check" "$planted" "$lister"

python3 "$check" "$repo" "$lister" || { echo "FAIL a fuzz harness is neither built nor run (above)"; exit 1; }
echo "PASS"
