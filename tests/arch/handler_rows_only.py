#!/usr/bin/env python3
"""Handler rows are written one way: through ui/HandlerRows.h (setHandlerRows, setMethodRows).

usage: handler_rows_only.py ROOT

Reads the C++ files under ROOT/src and prints one line per call of set() on a handler table,
"path:line: what it does", outside the table's own implementation (ui/HandlerTable.h and .cpp)
and HandlerRows.h; exits 1 when there is any. A handler table is any name the sources declare
as a HandlerTable (a member, a variable, a parameter, by value, reference or pointer) and any
function they declare returning one (PageHost::handlers()).
"""
import os
import re
import sys

OWN = {os.path.join('src', 'ui', name) for name in ('HandlerTable.h', 'HandlerTable.cpp',
                                                     'HandlerRows.h')}
CPP_SUFFIXES = ('.cpp', '.h', '.hpp', '.cc', '.cxx', '.hxx')
DECLARED = re.compile(r'\bHandlerTable\b\s*(?:const\b\s*)?(?:[&*]\s*)*(?:const\b\s*)?'
                      r'([A-Za-z_]\w*)\s*(\()?')
COMMENT = re.compile(r'//.*$')


def sources(root):
    for folder, subfolders, files in os.walk(os.path.join(root, 'src')):
        subfolders.sort()
        for name in sorted(files):
            if name.endswith(CPP_SUFFIXES):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, root), path


def read_lines(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        return [COMMENT.sub('', line) for line in f]


def table_names(files):
    objects, functions = set(), set()
    for lines in files.values():
        for line in lines:
            for name, call in DECLARED.findall(line):
                (functions if call else objects).add(name)
    return objects, functions


def findings(root):
    files = {shown: read_lines(path) for shown, path in sources(root)}
    objects, functions = table_names(files)
    if not objects and not functions:
        return
    names = '|'.join(sorted(map(re.escape, objects))) or r'(?!)'
    calls = '|'.join(sorted(map(re.escape, functions))) or r'(?!)'
    setting = re.compile(rf'(?:\b(?:{names})\b|\b(?:{calls})\s*\(\s*\))'
                         r'\s*(?:\.|->)\s*set\s*\(')
    for shown, lines in files.items():
        if shown in OWN:
            continue
        for number, line in enumerate(lines, 1):
            if setting.search(line):
                yield shown, number, ('sets a handler past ui/HandlerRows.h '
                                      '(setHandlerRows, setMethodRows)')


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    root = argv[1]
    if not os.path.isdir(os.path.join(root, 'src')):
        print(f'{root}: no src folder', file=sys.stderr)
        return 2
    found = False
    for path, number, what in findings(root):
        print(f'{path}:{number}: {what}')
        found = True
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
