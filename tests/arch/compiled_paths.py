#!/usr/bin/env python3
"""No compile command of the build defines a macro that holds the checkout's or the build's path,
or hands one to clang's front end where the compiler cache cannot take it relative.

usage: compiled_paths.py BUILD SOURCE_DIR

Reads the build's own compile commands (BUILD/compile_commands.json) and names every definition
(-DNAME=VALUE, -D NAME=VALUE, --define-macro NAME=VALUE or --define-macro=NAME=VALUE, and the
same handed to the preprocessor: -Wp,-DNAME=VALUE among -Wp's comma-separated options,
-Xpreprocessor -DNAME=VALUE) whose value holds an absolute path (at its start, after a quote, a
blank, "=" or a list's separator, or right after an option's name: "-I/path", "-isystem/path")
that is SOURCE_DIR or BUILD, or below one, once the file system resolves it (through any link, "//", "." and ".." folded): one
line each, "source: -DNAME holds the checkout's path", the source relative to SOURCE_DIR. Such a
definition makes every object compiled with it differ from one checkout to the next, so that no
compiler cache shares it, and puts the path in the object. The folders a test reads reach it at
run time instead (tests/support/RunPaths.h). Include folders and the source's own path are left
to the compiler cache, which makes them relative. So is the precompiled header that
"-Xclang -include-pch -Xclang PATH" names; any other argument after -Xclang is handed to clang's
front end unread, and the cache hashes it as it stands: one that holds such a path (CMake's own
"-Xclang -include -Xclang PATH" for a precompiled header's text) is named too, "source:
-Xclang ARGUMENT holds the checkout's path", but in the compile that makes the precompiled header
(-Xclang -emit-pch): clang's driver would take the header's old .pch in place of the text there,
so it names the text that way, and that one compile a build is made again in each checkout
(what takes the header hashes its checksum, the same in every checkout: cmake/pch_checksum.py).
Not caught: a relative path ("../src"), a path
put together by the preprocessor (two macros, "~"), a path glued to another word than an
option's name ("x/work/..."), a definition in a file the command includes (-include, a response
file @FILE).
Exits 0 when none holds one, 1 when some do, 2 when the commands cannot be read.
"""
import os
import re
import sys

from build_commands import arguments, entries


def definitions(args):
    """Every NAME=VALUE (or NAME) the arguments define, in order: to the compiler driver, then
    those handed on to its preprocessor (-Wp,..., -Xpreprocessor ...)."""
    driver, preprocessor = [], []
    taken = iter(args)
    for arg in taken:
        if arg == '-Xpreprocessor':
            preprocessor.append(next(taken, ''))
        elif arg.startswith('-Wp,'):
            preprocessor.extend(arg[len('-Wp,'):].split(','))
        else:
            driver.append(arg)
    for listed in (driver, preprocessor):
        taken = iter(listed)
        for arg in taken:
            if arg in ('-D', '--define-macro'):
                yield next(taken, '')
            elif arg.startswith('--define-macro='):
                yield arg[len('--define-macro='):]
            elif arg.startswith('-D'):
                yield arg[2:]


# A character that may stand before a path's first "/" in a definition's value (a quote, a
# blank, "=", a list's separator), but not inside the path.
PATH_START = set('"\'\\ =:;,({[<')
# A character that ends the path: a quote, an escape, a list's separator.
PATH_END = re.compile(r'["\'\\;:,)}\]>]')


# An option that a path may follow in the same word, as a compiler or linker option the value
# stands for spells it: -I/path, -isystem/path, -L/path (--option=/path is "=").
OPTION_BEFORE = re.compile(r'(?:^|[' + re.escape(''.join(sorted(PATH_START))) +
                           r'])--?[A-Za-z][\w-]*$')


def paths_in(value):
    """Every absolute path the value holds: from each "/" the value begins with, that follows
    one of PATH_START, or that follows an option's name ("-I/path") to the next PATH_END (blanks
    kept: a folder may hold them)."""
    for i, c in enumerate(value):
        if c == '/' and (i == 0 or value[i - 1] in PATH_START or OPTION_BEFORE.search(value[:i])):
            yield PATH_END.split(value[i:], 1)[0]


def within(path, folders):
    """The path, as the file system resolves it (links followed, "//", "." and ".." folded),
    is one of the folders or below one."""
    real = os.path.realpath(path)
    return any(real == folder or real.startswith(folder.rstrip('/') + '/') for folder in folders)


# What the compiler cache reads after -Xclang, taking the path that follows relative to the
# checkout like any other path of a compile.
XCLANG_READ_BY_THE_CACHE = ('-emit-pch', '-emit-pth', '-include-pch', '-include-pth')


def front_end_arguments(args):
    """Every argument handed to clang's front end with -Xclang that the compiler cache does not
    read: all but the option it knows and the path after it."""
    handed = [args[i + 1] for i, arg in enumerate(args[:-1]) if arg == '-Xclang']
    if '-emit-pch' in handed:
        return
    taken = iter(handed)
    for arg in taken:
        if arg in XCLANG_READ_BY_THE_CACHE:
            next(taken, None)
        else:
            yield arg


def findings(build, source):
    folders = {os.path.realpath(source), os.path.realpath(build)}
    top = os.path.realpath(source)
    for entry in entries(build):
        path = os.path.realpath(os.path.join(entry['directory'], entry['file']))
        shown = os.path.relpath(path, top) if os.path.commonpath([path, top]) == top else path
        for definition in definitions(arguments(entry)):
            name, _, value = definition.partition('=')
            if any(within(held, folders) for held in paths_in(value)):
                yield f"{shown}: -D{name} holds the checkout's path"
        for handed in front_end_arguments(arguments(entry)):
            if any(within(held, folders) for held in paths_in(handed)):
                yield f"{shown}: -Xclang {handed} holds the checkout's path"


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    try:
        found = sorted(set(findings(argv[1], argv[2])))
    except (OSError, ValueError, KeyError) as error:
        print(f'FAIL the compile commands cannot be read: {error}', file=sys.stderr)
        return 2
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
