#!/usr/bin/env bash
# A long test registered as several ctest entries (QB_TEST_PARTS in tests/CMakeLists.txt) runs
# each of its functions and data rows in exactly one of them: for every test whose entries run
# it with `--part K/N`, the build registers the parts 1 to N once each, and the rows the parts
# select (`--part K/N --rows`, support/TestMain.cpp) are, together, each row Qt Test lists for
# the test (-datatags) once, none left out, none run twice, no part empty. The build must have
# such a test: the check fails where it finds none.
set -euo pipefail
build=${QB_BUILD_DIR:?FAIL QB_BUILD_DIR is not set: the check reads the build\'s tests}
command -v python3 >/dev/null 2>&1 || { echo "FAIL python3 is not installed: the check is a Python script"; exit 1; }
cd "$build"
python3 - <<'PY'
import collections
import json
import subprocess
import sys

listed = subprocess.run(['ctest', '--show-only=json-v1'], capture_output=True, text=True,
                        check=True)
parts = collections.defaultdict(list)
for test in json.loads(listed.stdout)['tests']:
    command = test.get('command') or []
    if '--part' not in command:
        continue
    at = command.index('--part')
    index, count = (int(n) for n in command[at + 1].split('/'))
    parts[(command[0], command[1])].append((index, count, test['name']))
if not parts:
    print('FAIL no test of this build is split into parts: nothing was checked')
    sys.exit(1)


def output(arguments):
    run = subprocess.run(arguments, capture_output=True, text=True)
    if run.returncode != 0:
        print(f'FAIL {" ".join(arguments)} ended with {run.returncode}:\n{run.stderr}')
        sys.exit(1)
    return [line for line in run.stdout.split('\n') if line]


faults = []
for (program, name), entries in sorted(parts.items()):
    counts = {count for _, count, _ in entries}
    indices = sorted(index for index, _, _ in entries)
    if len(counts) != 1 or indices != list(range(1, counts.pop() + 1)):
        faults.append(f'{name}: the entries {sorted(e[2] for e in entries)} are not its parts '
                      f'1 to N once each')
        continue
    rows = []
    for line in output([program, name, '-datatags']):
        _, function, *tag = line.split(' ', 2)
        rows.append(function + (':' + tag[0] if tag else ''))
    run = collections.Counter()
    for index, count, entry in entries:
        chosen = output([program, name, '--part', f'{index}/{count}', '--rows'])
        if not chosen:
            faults.append(f'{entry} runs no row')
        run.update(chosen)
    for row in rows:
        if run[row] != 1:
            faults.append(f'{name}: "{row}" runs in {run[row]} of its parts')
    for row in set(run) - set(rows):
        faults.append(f'{name}: a part runs "{row}", which is no row of the test')
    print(f'{name}: {len(rows)} rows in {len(entries)} parts')
for fault in faults:
    print('FAIL', fault)
sys.exit(1 if faults else 0)
PY
echo "PASS"
