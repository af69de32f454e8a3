#!/usr/bin/env python3
"""Every file, folder and test a description (ARCHITECTURE.md, README.md) names is there. A mention
is a `code span` that is:
- a file: a name with an extension, whatever it is (`.h`, `.svg`, `.inc`, `.inl`, `.plist`...):
  a path (`pages/channels/MemoryRow.h`, taken
  from the repository, src/, tests/ or tests/support/) or a bare name (`MemoryRow.h`, anywhere in
  the tree: not in a build folder, a tool's hidden folder (source_tree.py) or a guard's planted
  fixture, which stands for a tree of its own); either may be a pattern (`Setup*Panel.cpp`), which
  must match at least one;
- a folder, ending in "/" (`pages/memories/`, `src/pages/memories/`);
- a test as ctest names it or its path without the extension (`app/test_lifecycle`,
  `tests/app/test_lifecycle`, `arch/no_skips`): tests/<folder>/<name>.cpp or .test.sh;
- a path without an extension (`ui/CaptionLine`): its .h or .cpp, a file or folder of that name,
  or a test as above.
A span with brace lists (`pages/x/Name.{h,cpp}`, `{civ,link}/`) stands for each of its
spellings, as a shell expands it: it is named when one of them is not there. A place in a file
after it names the file as well: a line (`ui/GhostState.h:12`, `Name.cpp:12:5`, `Name.h:12-20`)
or a function (`tests/sim/test_ghost.cpp::fn`, `app/test_lifecycle::fn`), so a class's member
(`PortPlans::run`) is a bare name. Not read: a span
that is a suffix alone (`.inc`, `.lock`: a kind of file, so a hidden file such as `.gitignore` is
not looked for either), a bare name without an extension or a slash (`HandlerRows`), a span
still holding a colon once its place is taken off (an address: `https://example.org/a.h`), and
any span with a blank, a quote or anything but these characters.
A file moved or deleted without its description following is named. Absolute paths, paths in a
build folder and the prefixes given after --outside (the user's files) are not the tree's.
Usage: DOC ROOT [--outside PREFIX...]"""
import fnmatch
import glob
import os
import re
import sys

import source_tree

# A file's name: a name, a dot and an extension beginning with a letter (MemoryRow.h, Flow.svg,
# Rows.inc, a.test.sh); not a suffix alone (.inc) nor a kept key (S1Popups.0).
FILE_KINDS = r'(^|/)[^/.][^/]*\.[A-Za-z][A-Za-z0-9]*$'
BASES = ('', 'src', 'tests', 'tests/support')
# A place in the file a span names: a function (::name, to the end) or a line (:12, :12:5, :12-20).
FUNCTION = re.compile(r'::.*$')
LINE = re.compile(r'(?::[0-9]+)+(?:-[0-9]+)?$')


def present_names(root):
    present = set()
    for _, names in source_tree.walk(root, source_tree.is_fixture):
        present.update(names)
    return present


def has_name(present, name):
    if glob.has_magic(name):
        return bool(fnmatch.filter(present, name))
    return name in present


def in_tree(root, path):
    if glob.has_magic(path):
        return any(glob.glob(os.path.join(glob.escape(root), base, path)) for base in BASES)
    return any(os.path.exists(os.path.join(root, base, path)) for base in BASES)


def is_test(root, token):
    name = token[len('tests/'):] if token.startswith('tests/') else token
    return any(os.path.isfile(os.path.join(root, 'tests', name + ext))
               for ext in ('.cpp', '.test.sh'))


def expanded(span):
    """Every spelling of a span, its brace lists expanded as a shell does ('a.{h,cpp}': 'a.h',
    'a.cpp'); None when its braces do not pair."""
    m = re.search(r'\{([^{}]*)\}', span)
    if not m:
        return None if '{' in span or '}' in span else [span]
    out = []
    for choice in m.group(1).split(','):
        rest = expanded(span[:m.start()] + choice + span[m.end():])
        if rest is None:
            return None
        out.extend(rest)
    return out


def missing_files(doc_text, root, outside=()):
    present = present_names(root)
    missing = []
    for span in sorted(set(re.findall(r'`([A-Za-z0-9_.*/{},:-]+)`', doc_text))):
        spellings = expanded(span)
        if spellings is None:
            missing.append(span)
            continue
        if any(not there_in(root, present, token, outside) for token in spellings):
            missing.append(span)
    return missing


def there_in(root, present, token, outside):
    """Whether the one spelling `token` names what is there (True too for what is not read)."""
    token = LINE.sub('', FUNCTION.sub('', token))
    if not token or ':' in token:
        return True
    if token.startswith(('/', 'build')) or any(token.startswith(p) for p in outside):
        return True
    if re.search(FILE_KINDS, token):
        if '/' in token:
            there = in_tree(root, token)
        else:
            there = has_name(present, token)
    elif token.endswith('/'):
        there = any(os.path.isdir(os.path.join(root, base, token)) for base in BASES)
    elif '*' in token:
        return True
    elif '/' in token and re.fullmatch(r'[A-Za-z0-9_./-]*[A-Za-z0-9_]', token):
        if re.match(r'test_', os.path.basename(token)):
            there = is_test(root, token)
        else:
            there = (is_test(root, token) or in_tree(root, token) or
                     in_tree(root, token + '.h') or in_tree(root, token + '.cpp'))
    else:
        return True
    return there


if __name__ == '__main__':
    args = sys.argv[1:]
    outside = []
    if '--outside' in args:
        at = args.index('--outside')
        outside = args[at + 1:]
        args = args[:at]
    doc, root = args
    with open(doc, encoding='utf-8') as f:
        missing = missing_files(f.read(), root, outside)
    for name in missing:
        print(f'{doc} names a file that is not there: {name}')
    sys.exit(1 if missing else 0)
