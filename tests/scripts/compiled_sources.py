#!/usr/bin/env python3
"""The sources ninja would compile for a target, each with its command, nothing built.

usage: compiled_sources.py BUILD TARGET SOURCE_DIR

Prints one line per compile command among those ninja would run for TARGET in the build folder
BUILD: the source's path relative to SOURCE_DIR, a tab, the command. The compile commands are
ninja's own (ninja -t compdb) and a command is the target's when ninja -t commands TARGET runs it,
so no path is parsed out of a command line: where the checkout lies (a folder named src, a blank,
letters past ASCII) changes nothing. A source outside SOURCE_DIR is printed as its absolute path.
Exits 2 when ninja cannot say.
"""
import json
import os
import subprocess
import sys


def ninja(build, *tool):
    run = subprocess.run(['ninja', '-C', build, '-t', *tool], capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError(f'ninja -t {" ".join(tool)} in {build} failed:\n{run.stdout}{run.stderr}')
    return run.stdout


def compiled(build, target, source_dir):
    commands = set(ninja(build, 'commands', target).splitlines())
    top = os.path.realpath(source_dir)
    for entry in json.loads(ninja(build, 'compdb')):
        if entry['command'] not in commands:
            continue
        path = os.path.realpath(os.path.join(entry['directory'], entry['file']))
        if os.path.commonpath([path, top]) == top:
            path = os.path.relpath(path, top)
        yield path, entry['command']


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    try:
        for path, command in compiled(*argv[1:]):
            print(f'{path}\t{command}')
    except (OSError, RuntimeError, ValueError, KeyError) as error:
        print(f'FAIL the compile commands cannot be had: {error}', file=sys.stderr)
        return 2
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
