#!/usr/bin/env bash
# Every fuzz harness is built (and, in a clang build, run as a test), and nothing else defines
# libFuzzer's entry: a harness is a C++ source under fuzz/ (fuzz/Harnesses.cmake), and the built
# objects' symbol tables (nm) say which define LLVMFuzzerTestOneInput, however the source spelt
# it (fuzz_harnesses.py). So the check runs after the build; a build with another compiler than
# clang compiles the harnesses all the same (fuzz/CMakeLists.txt).
# The check first runs on planted_fuzz/, every source of which it compiles with the build's flags:
# it must name each source whose name holds "planted" (the entry defined in a benchmark through a
# macro or an included header, in C outside fuzz/, a harness that only declares it) and none whose
# name holds "decoy"; then on the build's own objects, which must pass.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=${QB_SOURCE_DIR:-$(cd "$here/../.." && pwd)}
build=${QB_BUILD_DIR:?FAIL QB_BUILD_DIR is not set: the check reads the build\'s objects}
check="$here/fuzz_harnesses.py"
lister="$repo/fuzz/ListHarnesses.cmake"
planted="$here/planted_fuzz"
command -v python3 >/dev/null 2>&1 || { echo "FAIL python3 is not installed: the check is a Python script"; exit 1; }
command -v cmake >/dev/null 2>&1 || { echo "FAIL cmake is not installed: the harnesses are listed by it"; exit 1; }
command -v nm >/dev/null 2>&1 || { echo "FAIL nm is not installed: the objects' symbols are read with it"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
python3 "$check" "$planted" "$build" "$lister" --compile >"$work/out" || status=$?
if [ $status -ne 1 ]; then
    echo "FAIL the check gave $status on the planted harnesses:"; cat "$work/out"; exit 1
fi
status=0
while IFS= read -r file; do
    shown=${file#"$planted/"}
    case $(basename "$file") in
    planted_*) grep -q "^$shown: " "$work/out" || { echo "FAIL $shown is not named"; status=1; } ;;
    *) ! grep -q "^$shown: " "$work/out" || { echo "FAIL $shown is named: $(grep "^$shown: " "$work/out")"; status=1; } ;;
    esac
done < <(find "$planted" -type f \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' \) | sort)
[ $status = 0 ] || { echo "The check said:"; cat "$work/out"; exit 1; }

python3 "$check" "$repo" "$build" "$lister" || { echo "FAIL a fuzz harness is not built, or the entry is defined outside one (above)"; exit 1; }
echo "PASS"
