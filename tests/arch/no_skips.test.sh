#!/usr/bin/env bash
# A check that cannot run fails saying why: Qt Test reports a test function that skipped as
# passed, so no test skips (QSKIP). A row to which a check does not apply is left out of its
# table; a check that needs what is not there fails naming it.
set -euo pipefail
repo=${QB_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$repo"
if grep -rnE --include='*.cpp' --include='*.h' '\bQSKIP\b|\bqSkip\b' tests fuzz bench; then
    echo "FAIL a test skips, and would be reported as passed (above)"
    exit 1
fi
echo "PASS"
