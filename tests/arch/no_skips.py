#!/usr/bin/env python3
"""Finds every way a test could skip a check and still be counted as passed.

usage: no_skips.py ROOT [EXCLUDED...]

Walks ROOT (build folders and hidden folders but .ci as source_tree.py tells them, and the
EXCLUDED paths, relative to ROOT, left out) and prints one line per finding, "path:line: what it does", then exits 1 when there is any.

What is looked for, by the kind of file:
- C++: Qt Test's skip and expected failure, by macro or by function (an expected failure turns a
  failing check into a pass, and with Abort ends the function there), GoogleTest's skip and its
  DISABLED_ tests, and an exit code of 77.
- shell and Python: an exit code of 77, quoted or not, or kept in a variable for it (what ctest
  takes for a skip when a test names it), a ctest run that leaves tests out, and Python's unittest and pytest skips (raised,
  called or as decorators) and expected failures.
- CMake (CMakeLists.txt, *.cmake and their *.in templates): the test properties that turn an exit code or an output into a skip, switch a test off
  or turn its failure into a pass, and the list of tests CTest ignores.
- a file named BLACKLIST: Qt Test reads it beside a test and takes the failures it lists as passes.
"""
import os
import re
import sys

import source_tree

EXIT_77 = 'an exit code of 77, which ctest can be told to count as a skip'

CPP = [
    (re.compile(r'\bQSKIP\s*\(|\bqSkip\s*\('), 'a Qt Test skip, reported as passed'),
    (re.compile(r'\bQEXPECT_FAIL\s*\(|\bqExpectFail\s*\('),
     'an expected failure: a failing check passes'),
    (re.compile(r'\bGTEST_SKIP\b'), 'a GoogleTest skip'),
    (re.compile(r'\b(?:TEST|TEST_F|TEST_P|TYPED_TEST)\s*\([^)]*\bDISABLED_'),
     'a GoogleTest test switched off (DISABLED_)'),
    (re.compile(r'\b(?:std::)?(?:exit|_exit|_Exit|quick_exit)\s*\(\s*77\s*\)|'
                r'\breturn\s*(?:77|\(\s*77\s*\))\s*;'),
     EXIT_77),
]
SHELL = [
    (re.compile(r'\b(?:exit|return)\s+(?:77|"77"|\'77\')(?![\w"\'])'), EXIT_77),
    (re.compile(r'(?i)\b\w*(?:skip|code|status|rc|ret)\w*=(?:77|"77"|\'77\')(?![\w"\'])'),
     'an exit code of 77 kept for a later exit, which ctest can be told to count as a skip'),
    (re.compile(r'\bctest\b.*\s(?:-E|-LE|-FA|-FS|-FC|--exclude[-\w]*|--label-exclude|'
                r'--fixture-exclude[-\w]*)(?:\s|=|$)'), 'a ctest run that leaves tests out'),
]
PYTHON = [
    (re.compile(r'\b(?:sys\.exit|os\._exit|exit|quit)\s*\(\s*77\s*\)'), EXIT_77),
    (re.compile(r'\bunittest\.skip|\.skipTest\s*\(|\bSkipTest\b|\bskip(?:If|Unless)\b|'
                r'\bpytest\.(?:skip|importorskip)\b|\bpytest\.mark\.skip|'
                r'\bexpectedFailure\b|\bxfail\b'), 'a Python test skip or expected failure'),
]
CMAKE = [
    (re.compile(r'\bSKIP_RETURN_CODE\b'), 'an exit code counted as a skip'),
    (re.compile(r'\bSKIP_REGULAR_EXPRESSION\b'), 'an output counted as a skip'),
    (re.compile(r'\bDISABLED\b'), 'a test switched off'),
    (re.compile(r'\bWILL_FAIL\b'), 'a test whose failure counts as a pass'),
    (re.compile(r'\bPASS_REGULAR_EXPRESSION\b'),
     'a test that passes on its output whatever its exit code'),
    (re.compile(r'\bCTEST_CUSTOM_TESTS_IGNORE\b'), 'tests CTest leaves out'),
]

CPP_SUFFIXES = ('.cpp', '.h', '.hpp', '.cc', '.cxx', '.hxx')


def rules_for(path):
    name = os.path.basename(path)
    if name.endswith(CPP_SUFFIXES):
        return CPP
    if name in ('CMakeLists.txt', 'CMakeLists.txt.in') or name.endswith(('.cmake', '.cmake.in')):
        return CMAKE
    if name.endswith('.sh') or name.endswith('.bash'):
        return SHELL
    if name.endswith('.py'):
        return PYTHON
    try:
        with open(path, 'rb') as f:
            first = f.readline(200)
    except OSError:
        return []
    if first.startswith(b'#!'):
        if b'python' in first:
            return PYTHON
        if b'sh' in first:
            return SHELL
    return []


def findings(root, excluded):
    def left_out(folder):
        return os.path.relpath(folder, root) in excluded

    for folder, files in source_tree.walk(root, left_out):
        for name in files:
            path = os.path.join(folder, name)
            shown = os.path.relpath(path, root)
            if shown in excluded:
                continue
            if name == 'BLACKLIST':
                yield shown, 1, 'a Qt Test BLACKLIST: the failures it lists count as passes'
                continue
            rules = rules_for(path)
            if not rules:
                continue
            with open(path, encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    for pattern, what in rules:
                        if pattern.search(line):
                            yield shown, number, what
                            break


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    root = argv[1]
    if not os.path.isdir(root):
        print(f'{root}: no such folder', file=sys.stderr)
        return 2
    excluded = {os.path.normpath(p) for p in argv[2:]}
    found = False
    for path, number, what in findings(root, excluded):
        print(f'{path}:{number}: {what}')
        found = True
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
