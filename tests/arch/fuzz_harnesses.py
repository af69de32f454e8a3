#!/usr/bin/env python3
"""Every fuzz harness is built, and nothing else defines libFuzzer's entry: read from the objects'
symbol tables, not from the sources' spelling.

usage: fuzz_harnesses.py ROOT BUILD LISTER [--compile]

The harnesses are what LISTER (fuzz/ListHarnesses.cmake) lists under ROOT/fuzz, as
fuzz/CMakeLists.txt builds them: every C++ source there. The objects are the build's (BUILD's
compile_commands.json: each source and the object it is compiled to), or with --compile every C
and C++ source of ROOT (source_tree.py: no build folder, no guard's fixture) compiled here as the
build compiles the program. An object defines the entry when nm lists LLVMFuzzerTestOneInput among
its defined symbols, however the source wrote it (a macro, an included header).
Prints one line per fault, "path: what", and exits 1 when there is any; 2 when the harnesses or
the objects cannot be had:
- a source whose object defines the entry and is no harness (it is neither built as a fuzz target
  nor run as a test);
- a harness with no object in the build, or whose object does not define the entry.
"""
import os
import shlex
import subprocess
import sys
import tempfile

import build_commands
import source_tree

ENTRY = 'LLVMFuzzerTestOneInput'
SOURCES = ('.c', '.cc', '.cpp', '.cxx')


def harnesses(root, lister):
    run = subprocess.run(['cmake', f'-DQB_FUZZ_FOLDER={os.path.join(root, "fuzz")}', '-P', lister],
                         capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError(f'{lister} failed:\n{run.stdout}{run.stderr}')
    return {os.path.realpath(line) for line in run.stdout.splitlines() if line}


def built_objects(build):
    """{object: source} of every object compile_commands.json names that the build has made."""
    objects = {}
    for entry in build_commands.entries(build):
        args = build_commands.arguments(entry)
        if '-o' not in args:
            continue
        out = os.path.join(entry['directory'], args[args.index('-o') + 1])
        if os.path.isfile(out):
            objects[os.path.realpath(out)] = os.path.realpath(
                os.path.join(entry['directory'], entry['file']))
    return objects


def compiled_objects(root, build, work):
    """{object: source} of every C and C++ source of ROOT, compiled into WORK."""
    flags = build_commands.flags_of(build, 'src/ui/HandlerTable.cpp')
    objects, failures = {}, []
    for folder, files in source_tree.walk(root, source_tree.is_fixture):
        for name in files:
            if not name.endswith(SOURCES):
                continue
            source = os.path.join(folder, name)
            out = os.path.join(work, f'{len(objects) + len(failures)}.o')
            language = ['-x', 'c'] if name.endswith('.c') else []
            command = [flags[0]] + language + (flags[1:] if not language else []) + \
                ['-c', source, '-o', out]
            run = subprocess.run(command, capture_output=True, text=True)
            if run.returncode != 0:
                failures.append(f'{os.path.relpath(source, root)}: does not compile: '
                                f'{shlex.join(command)}\n{run.stderr}')
                continue
            objects[out] = os.path.realpath(source)
    return objects, failures


def defining(objects):
    """The objects whose symbol tables define the entry."""
    found = set()
    paths = sorted(objects)
    for start in range(0, len(paths), 200):
        run = subprocess.run(['nm', '-A', '--defined-only'] + paths[start:start + 200],
                             capture_output=True, text=True)
        for line in run.stdout.splitlines():
            parts = line.split()
            if len(parts) >= 3 and parts[-1] == ENTRY:
                found.add(line.split(':', 1)[0])
    return found


def main(argv):
    if len(argv) not in (4, 5) or (len(argv) == 5 and argv[4] != '--compile'):
        print(__doc__.strip().splitlines()[3], file=sys.stderr)
        return 2
    root, build, lister = (os.path.realpath(a) for a in argv[1:4])
    try:
        listed = harnesses(root, lister)
    except (OSError, RuntimeError) as error:
        print(f'FAIL the harnesses cannot be listed: {error}')
        return 2
    with tempfile.TemporaryDirectory() as work:
        try:
            if len(argv) == 5:
                objects, faults = compiled_objects(root, build, work)
            else:
                objects, faults = built_objects(build), []
        except (OSError, LookupError) as error:
            print(f'FAIL the objects cannot be had: {error}')
            return 2
        entries = defining(objects)
    for obj in sorted(entries, key=lambda o: objects[o]):
        source = objects[obj]
        if source not in listed:
            faults.append(f'{os.path.relpath(source, root)}: its object defines {ENTRY}, and it is '
                          'no fuzz harness: neither built as a fuzz target nor run as a test (a '
                          'harness is a C++ source under fuzz/)')
    for harness in sorted(listed):
        made = [obj for obj, source in objects.items() if source == harness]
        shown = os.path.relpath(harness, root)
        if not made:
            faults.append(f'{shown}: a fuzz harness the build made no object of')
        elif not any(obj in entries for obj in made):
            faults.append(f'{shown}: a fuzz harness whose object defines no {ENTRY}')
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
