#!/usr/bin/env python3
"""Handlers are set only from rows (ui/HandlerRows.h): the compiler keeps it.

usage: handler_rows_only.py BUILD PLANTED

HandlerTable keeps set() private to HandlerRows (and to the tests' door,
tests/support/HandlerTableTesting.h), so code that sets a handler any other way does not compile.
This compiles each file of PLANTED as the build compiles ui/HandlerTable.cpp: a file named
planted_* must be refused with set() named private, one named decoy_* must compile. Prints one
line per file that does otherwise and exits 1 when there is any.
"""
import os
import subprocess
import sys

import build_commands


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    build, planted = argv[1], argv[2]
    try:
        compiler = build_commands.flags_of(build, 'src/ui/HandlerTable.cpp')
    except (OSError, LookupError) as error:
        print(f'FAIL the build\'s compile command cannot be had: {error}')
        return 2
    faults = 0
    names = sorted(n for n in os.listdir(planted) if n.endswith('.cpp'))
    if not any(n.startswith('planted_') for n in names):
        print(f'{planted}: no planted_*.cpp')
        return 2
    for name in names:
        run = subprocess.run(compiler + ['-fsyntax-only', os.path.join(planted, name)],
                             capture_output=True, text=True)
        said = run.stdout + run.stderr
        if name.startswith('planted_'):
            if run.returncode == 0:
                print(f'{name}: compiles, and sets a handler past ui/HandlerRows.h')
                faults += 1
            elif 'private' not in said or 'set' not in said:
                print(f'{name}: refused, but not for set() being private:\n{said}')
                faults += 1
        elif run.returncode != 0:
            print(f'{name}: sets handlers from rows and does not compile:\n{said}')
            faults += 1
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
