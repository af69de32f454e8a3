#!/usr/bin/env python3
"""Every fuzz harness of the tree is built and registered as a test.

usage: fuzz_harnesses.py ROOT LISTER

A harness is any C or C++ file (source or header) of ROOT's tree (source_tree.py: no build
folder, no guard's fixture) that defines LLVMFuzzerTestOneInput, libFuzzer's entry, with a body:
whatever its folder or name. LISTER is fuzz/ListHarnesses.cmake, which lists what fuzz/CMakeLists.txt builds and
registers (fuzz/Harnesses.cmake) from ROOT/fuzz. Prints one line per harness it leaves out,
"path:line: what it is", and exits 1 when there is any; 2 when the list cannot be had.
"""
import os
import re
import subprocess
import sys

import source_tree

ENTRY = 'LLVMFuzzerTestOneInput'
DEFINITION = re.compile(r'\b' + ENTRY + r'\s*\([^;{}]*\)\s*\{')
CODE_SUFFIXES = ('.c', '.cc', '.cpp', '.cxx', '.c++', '.h', '.hh', '.hpp', '.hxx', '.inc', '.ipp')
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)


def definitions(root):
    for folder, files in source_tree.walk(root, source_tree.is_fixture):
        for name in files:
            if not name.lower().endswith(CODE_SUFFIXES):
                continue
            path = os.path.join(folder, name)
            try:
                with open(path, 'rb') as f:
                    data = f.read()
            except OSError:
                continue
            if ENTRY.encode() not in data or b'\0' in data:
                continue
            # Comments blanked to spaces, so that the offsets keep their lines.
            text = COMMENT.sub(lambda m: re.sub(r'[^\n]', ' ', m.group()),
                               data.decode('utf-8', 'replace'))
            for found in DEFINITION.finditer(text):
                yield path, text.count('\n', 0, found.start()) + 1


def registered(root, lister):
    run = subprocess.run(['cmake', f'-DQB_FUZZ_FOLDER={os.path.join(root, "fuzz")}', '-P', lister],
                         capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError(f'{lister} failed:\n{run.stdout}{run.stderr}')
    return {os.path.realpath(line) for line in run.stdout.splitlines() if line}


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    root, lister = argv[1], argv[2]
    try:
        harnesses = registered(root, lister)
    except (OSError, RuntimeError) as error:
        print(f'FAIL the registered harnesses cannot be listed: {error}', file=sys.stderr)
        return 2
    found = False
    for path, line in definitions(root):
        if os.path.realpath(path) not in harnesses:
            print(f'{os.path.relpath(path, root)}:{line}: defines {ENTRY}, and fuzz/CMakeLists.txt '
                  'neither builds nor registers it (a harness is a C++ source under fuzz/: '
                  'fuzz/Harnesses.cmake)')
            found = True
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
