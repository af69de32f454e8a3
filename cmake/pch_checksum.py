#!/usr/bin/env python3
"""The checksum of a precompiled header, for the compiler cache (cmake/PchChecksum.cmake).

    pch_checksum.py HEADER SUM BUILD_DIR SOURCE_DIR

A precompiled header is not the same file from one compile to the next: clang's (.pch) records
the paths of its checkout (its own name, the include folders, the folder it was compiled in), and
g++'s (.gch) differs even between two compiles in one folder. Its SHA-256 would differ from
checkout to checkout (and after each compile of the header), and a second checkout's build could
take no object compiled with it from the cache. The checksum is of what the header is made of
instead: the compiler's version, the command that compiled it
(from the build's compile_commands.json, with the checkout's and the build's folders written as
names), and the text of every header it holds, preprocessed by that command with every macro
definition and removal kept in its place (-E -P -dD: a #define that nothing in the headers uses
still changes what the code compiled with them means). The same sources, flags and system headers
give the same checksum wherever the checkout lies; a change to any of them gives another.

With --print, the checksum is printed and SUM is not written (tests/arch/pch_checksum).
"""

import hashlib
import json
import os
import shlex
import subprocess
import sys


def header_command(build, header):
    """The compile command that writes the header, as arguments, and its folder."""
    wanted = os.path.realpath(header)
    with open(os.path.join(build, 'compile_commands.json'), encoding='utf-8') as f:
        entries = json.load(f)
    for entry in entries:
        arguments = entry.get('arguments') or shlex.split(entry['command'])
        if '-o' not in arguments:
            continue
        output = arguments[arguments.index('-o') + 1]
        if os.path.realpath(os.path.join(entry['directory'], output)) == wanted:
            return arguments, entry['directory']
    raise SystemExit(f'pch_checksum.py: no compile command in {build} writes {header}')


def named(argument, folders):
    for name, folder in folders:
        argument = argument.replace(folder, name)
    return argument


def inputs_checksum(header, build, source):
    arguments, directory = header_command(build, header)
    # The compiler itself, past the cache's launcher (/usr/bin/env VAR=... ccache).
    first = next(i for i, a in enumerate(arguments)
                 if os.path.basename(a).startswith(('clang', 'g++', 'c++')) and '=' not in a)
    arguments = arguments[first:]
    preprocess = []
    skip = False
    for index, argument in enumerate(arguments):
        if skip:
            skip = False
            continue
        if argument in ('-o', '-MF', '-MT', '-MQ'):
            skip = True
            continue
        if argument in ('-c', '-MD', '-MMD'):
            continue
        # -Xclang -emit-pch: a pair; the text is what is hashed, not a header.
        if argument == '-Xclang' and index + 1 < len(arguments) and \
                arguments[index + 1] == '-emit-pch':
            skip = True
            continue
        preprocess.append(argument)
    digest = hashlib.sha256()
    version = subprocess.run([arguments[0], '--version'], capture_output=True, check=True)
    digest.update(version.stdout)
    folders = sorted({('@BUILD@', os.path.realpath(build)), ('@BUILD@', os.path.abspath(build)),
                      ('@SOURCE@', os.path.realpath(source)), ('@SOURCE@', os.path.abspath(source))},
                     key=lambda pair: -len(pair[1]))
    for argument in preprocess:
        digest.update(named(argument, folders).encode() + b'\0')
    text = subprocess.run(preprocess + ['-E', '-P', '-dD', '-o', '-'], cwd=directory,
                          capture_output=True, check=True)
    digest.update(named(text.stdout.decode('utf-8', 'surrogateescape'), folders)
                  .encode('utf-8', 'surrogateescape'))
    return digest.hexdigest()


def main(argv):
    printing = '--print' in argv
    argv = [a for a in argv if a != '--print']
    if len(argv) != 4:
        raise SystemExit(__doc__)
    header, sum_file, build, source = argv
    value = inputs_checksum(header, build, source)
    if printing:
        print(value)
        return 0
    with open(sum_file, 'w', encoding='ascii') as f:
        f.write(value + '\n')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
