#!/usr/bin/env python3
"""Every file ARCHITECTURE.md names is there: a path (`pages/memories/MemoryRow.h`, taken from the
repository, src/ or tests/) or a bare file name (`MemoryRow.h`, anywhere in the repository).
A file moved or deleted without its description following is named. Usage: DOC ROOT"""
import os
import re
import sys


def missing_files(doc_text, root):
    present = set()
    for folder, _, names in os.walk(root):
        if '/build' in folder or '/.git' in folder:
            continue
        present.update(names)
    missing = []
    for token in sorted(set(re.findall(r'`([A-Za-z0-9_./-]+)`', doc_text))):
        if not re.search(r'\.(h|cpp|md|sh|py|mem|supp)$', token):
            continue
        if '/' in token:
            if not any(os.path.exists(os.path.join(root, base, token))
                       for base in ('', 'src', 'tests')):
                missing.append(token)
        elif token not in present:
            missing.append(token)
    return missing


if __name__ == '__main__':
    doc, root = sys.argv[1], sys.argv[2]
    with open(doc, encoding='utf-8') as f:
        missing = missing_files(f.read(), root)
    for name in missing:
        print(f'{doc} names a file that is not there: {name}')
    sys.exit(1 if missing else 0)
