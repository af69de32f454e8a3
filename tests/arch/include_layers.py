#!/usr/bin/env python3
"""Checks what every file of the program's sources includes, as the compiler resolved it, against
the layers of ARCHITECTURE.md.

usage: include_layers.py SRC ARCHITECTURE.md QT_HEADERS BUILD

What a file includes is the compiler's own record, every header it opened, each #include resolved
by the preprocessor (a name kept in a macro, an alias of a header, an include in an included
file): for each .cpp of SRC the dependencies the build recorded for its object (`ninja -t deps`
of BUILD, which must have been built), and for each header no object of its folder reaches and
each .cpp the build has no object of (a tree that is not the build's) the compiler's -M output, compiling as BUILD compiles the
program (its compile_commands.json) with SRC as the include folder.
A file takes the layer of its folder of SRC. A header of SRC it reaches must be of its own layer
or one below (and not one its row keeps it from: NOT_SIDEWAYS); a Qt header, of a module its row
names, or of one a header of SRC it reaches (from a folder it may include) may use.
Inside pages/ a file of a page folder (every folder of pages/ but the shared ones) reaches, of
pages/, only its own folder and the shared folders (SHARED_FOLDERS); a file of a shared folder, of
pages/, only the shared folders; neither reaches a file directly in pages/ (the rows, PageParts.h,
and the rest). A file directly in pages/ reaches any of pages/. A file of app/ or documents/
reaches, of pages/, the shared folders and the files directly in pages/, never a page folder: what
they need of a page is in its row or an interface.
A file is judged where it lies, not where a link (a symbolic link of SRC, to a file or a folder)
takes it: a header reached through a link is taken for the file the link resolves to, and a link
of SRC itself that resolves to another folder's file (of pages/, another unit's) or outside SRC
is named.
Prints one line per fault, "path: what", and exits 1 when there is any.
"""
import concurrent.futures
import functools
import os
import re
import subprocess
import sys

import build_commands

# The layers, lowest first, and the Qt modules each may use. ARCHITECTURE.md's "Layers" table says
# the same: the check fails while the two differ.
LAYERS = {
    'civ': (1, {'Core'}),
    'plist': (2, {'Core', 'Gui'}),
    'link': (2, {'Core', 'Gui', 'Network', 'SerialPort'}),
    'ui': (3, {'Core', 'Gui', 'Widgets'}),
    'replies': (4, {'Core', 'Gui', 'Widgets'}),
    'pages': (4, {'Core', 'Gui', 'Widgets'}),
    'documents': (4, {'Core', 'Gui', 'Widgets'}),
    'control': (4, {'Core', 'Gui', 'Widgets', 'Network'}),
    'app': (5, {'Core', 'Gui', 'Widgets'}),
}
# Within a layer the folders may use each other, but for these: the link may use the property
# lists (LinkHost), not the other way; the reply parsing is what the pages share and uses none of
# its layer; the control port uses the reply parsing alone of its layer, and only the window uses
# the control port.
NOT_SIDEWAYS = {
    'plist': {'link'},
    'replies': {'pages', 'documents', 'control'},
    'control': {'pages', 'documents'},
    'pages': {'control'},
    'documents': {'control'},
}
# The folders of pages/: what pages share, which uses no page, and every other folder, a page's
# own, which no other folder of pages/ but the rows' files directly in pages/ may use. A new page's
# folder is a page folder without a word here.
PAGES = 'pages'
SHARED_FOLDERS = {'steps', 'channels', 'items', 'common'}
# The folders above pages/ that know no page by its folder.
ABOVE_PAGES = {'app', 'documents'}
# A header found in more than one module folder (Qt 6 keeps a few forwarding headers in Widgets)
# comes from the lowest of them.
MODULE_ORDER = ['Core', 'Gui', 'Widgets', 'Network', 'SerialPort']


def layers_of_document(path):
    """The Layers table of ARCHITECTURE.md: {folder: (layer, {modules})}."""
    table = {}
    with open(path, encoding='utf-8') as f:
        text = f.read()
    section = re.search(r'^## Layers\n(.*?)(?=^## )', text, re.S | re.M)
    if not section:
        return table
    for row in section.group(1).splitlines():
        cells = [cell.strip() for cell in row.strip().strip('|').split('|')]
        if len(cells) < 3 or not cells[0].isdigit():
            continue
        modules = {m.strip() for m in cells[2].replace('Qt ', '').split(',') if m.strip()}
        for folder in re.findall(r'`([a-z]+)/`', cells[1]):
            table[folder] = (int(cells[0]), modules)
    return table


def shown_layer(row):
    if row is None:
        return 'no layer'
    return f'layer {row[0]}, Qt {shown_modules(row[1])}'


def shown_modules(modules):
    return ', '.join(sorted(modules, key=lambda m: (rank(m), m)))


def rank(module):
    return MODULE_ORDER.index(module) if module in MODULE_ORDER else len(MODULE_ORDER)


def qt_module_of(path, headers):
    """The module of a header below QT_HEADERS/Qt<Module>/, '' for any other file."""
    rel = os.path.relpath(path, headers)
    first = rel.split(os.sep)[0]
    if rel.startswith('..') or not first.startswith('Qt'):
        return ''
    return first[2:]


def ninja_deps(build, src):
    """{source path: [dependency paths]} of every object the build recorded."""
    if not os.path.isfile(os.path.join(build, 'build.ninja')):
        return {}
    run = subprocess.run(['ninja', '-C', build, '-t', 'deps'], capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError(f'ninja -t deps failed in {build}:\n{run.stderr}')
    found, current, source_next = {}, None, False
    for line in run.stdout.splitlines():
        if not line.strip():
            current, source_next = None, False
        elif not line.startswith(' '):
            current, source_next = None, True
        else:
            path = os.path.normpath(os.path.join(build, line.strip()))
            if source_next:
                current, source_next = found.setdefault(path, []), False
            elif current is not None:
                current.append(path)
    return found


def compiler_deps(flags, path):
    run = subprocess.run(flags + ['-M', '-w', '-x', 'c++', path], capture_output=True, text=True)
    if run.returncode != 0:
        return None, run.stderr.strip().splitlines()[:3]
    # Make's syntax: lines continued by a backslash, a blank in a path escaped by one.
    text = run.stdout.replace('\\\n', ' ')
    text = text[re.search(r'(?<!\\):\s', text).end():]
    paths = [p.replace('\\ ', ' ') for p in re.findall(r'(?:\\ |\S)+', text)]
    return [os.path.normpath(p) for p in paths[1:]], None


def compile_flags(build, src):
    flags = build_commands.flags_of(build, 'src/ui/HandlerTable.cpp')
    kept = []
    for flag in flags:
        if flag.startswith('-I') and os.path.isdir(os.path.join(flag[2:], 'civ')):
            continue
        kept.append(flag)
    return kept[:1] + ['-I' + src] + kept[1:]


def folder_of(path, src):
    parts = os.path.relpath(path, src).split(os.sep)
    return parts[0] if len(parts) > 1 and not parts[0].startswith('..') else ''


def unit_of(path, src):
    """The folder whose rules a file keeps: its folder of SRC, or pages/ and its folder there
    ('pages/audio'; 'pages' for a file directly in pages/)."""
    folder = folder_of(path, src)
    if folder != PAGES:
        return folder
    parts = os.path.relpath(path, src).split(os.sep)
    return PAGES if len(parts) == 2 else f'{PAGES}/{parts[1]}'


def pages_fault(unit, dep_unit, dep_shown):
    """What is wrong with a file of the pages/ unit `unit` reaching dep_shown of `dep_unit`, or
    None. A file directly in pages/ may reach any of pages/."""
    if unit == PAGES or unit == dep_unit:
        return None
    sub = unit.split('/')[1]
    there = dep_unit.split('/')[1] if '/' in dep_unit else None
    if there in SHARED_FOLDERS:
        return None
    kind = 'shared folder' if sub in SHARED_FOLDERS else 'page folder'
    if there is None:
        return (f'{kind} {sub} reaches {dep_shown}, which is directly in pages/ (the rows and '
                'what sits above the page folders)')
    return f'{kind} {sub} reaches {dep_shown}, which is of page folder {there}'


# The same header is a dependency of hundreds of objects: resolved once (each resolution asks the
# file system about every folder on its path).
real_path = functools.lru_cache(maxsize=None)(os.path.realpath)


def resolved(deps, src):
    """The dependencies, each of SRC taken for the file its links resolve to; others (the Qt
    headers among them) as the compiler named them, so that their module is told by their
    folder."""
    out = []
    for dep in deps:
        real = real_path(dep)
        out.append(real if os.path.commonpath([real, src]) == src or
                   os.path.commonpath([dep, src]) == src else dep)
    return out


def link_fault(path, src):
    """What is wrong with a file of SRC that is a link (resolving to another folder's or another
    page unit's file, or outside SRC), or None."""
    if not os.path.islink(path):
        return None
    real = os.path.realpath(path)
    if os.path.commonpath([real, src]) != src:
        return f'a link to {real}, outside src/'
    if unit_of(real, src) != unit_of(path, src):
        return f'a link to {os.path.relpath(real, src)}, of {unit_of(real, src)}'
    return None


def faults_of(shown, folder, deps, src, headers, build, unit):
    layer, modules = LAYERS[folder]
    deps = resolved(deps, src)
    faults, reached = [], set()
    for dep in deps:
        if os.path.commonpath([dep, src]) == src:
            there = folder_of(dep, src)
            dep_shown = os.path.relpath(dep, src)
            if there == folder:
                fault = pages_fault(unit, unit_of(dep, src), dep_shown) if folder == PAGES \
                    else None
                if fault:
                    faults.append(f'{shown}: {fault}')
                continue
            if folder in ABOVE_PAGES and there == PAGES:
                page = unit_of(dep, src).split('/')
                if len(page) == 2 and page[1] not in SHARED_FOLDERS:
                    faults.append(f'{shown}: {folder} reaches {dep_shown}, which is of page '
                                  f'folder {page[1]}')
            if there not in LAYERS:
                faults.append(f'{shown}: {folder} reaches {dep_shown}, which has no layer')
            elif LAYERS[there][0] > layer or there in NOT_SIDEWAYS.get(folder, set()):
                faults.append(f'{shown}: {folder} reaches {dep_shown}, which is {there} '
                              f'(layer {LAYERS[there][0]})')
            else:
                reached.add(there)
    allowed = set(modules)
    for there in reached:
        allowed |= LAYERS[there][1]
    for dep in deps:
        if os.path.commonpath([dep, src]) == src:
            continue
        module = qt_module_of(dep, headers)
        if module and module not in allowed:
            faults.append(f'{shown}: {folder} reaches <{os.path.basename(dep)}>, Qt {module} '
                          f'({folder} may use Qt {shown_modules(modules)})')
            allowed.add(module)
        elif not module and os.path.commonpath([dep, build]) != build and \
                os.path.commonpath([dep, os.path.dirname(src)]) == os.path.dirname(src):
            faults.append(f'{shown}: {folder} reaches {os.path.relpath(dep, os.path.dirname(src))}, '
                          'outside src/')
    return faults


def main():
    if len(sys.argv) != 5:
        print(__doc__.strip().splitlines()[3], file=sys.stderr)
        return 2
    src, document, headers, build = (os.path.abspath(a) for a in sys.argv[1:5])
    src, build = os.path.realpath(src), os.path.realpath(build)
    faults = []
    stated = layers_of_document(document)
    if stated != LAYERS:
        for folder in sorted(set(stated) | set(LAYERS)):
            if stated.get(folder) != LAYERS.get(folder):
                faults.append(f'{folder}: ARCHITECTURE.md says {shown_layer(stated.get(folder))}, '
                              f'this check {shown_layer(LAYERS.get(folder))}')
    if not os.path.isfile(os.path.join(headers, 'QtCore', 'QString')):
        print(f'{headers}: no Qt headers there (QtCore/QString), so the Qt modules cannot be told')
        return 2
    try:
        flags = compile_flags(build, src)
        objects = {os.path.realpath(source): resolved(deps, src)
                   for source, deps in ninja_deps(build, src).items()
                   if os.path.commonpath([os.path.realpath(source), src]) == src}
    except (OSError, LookupError, RuntimeError) as error:
        print(f'FAIL the build cannot be read: {error}')
        return 2
    top = os.path.dirname(src)
    files = []
    for folder in sorted(os.listdir(src)):
        root = os.path.join(src, folder)
        if not os.path.isdir(root):
            continue
        if folder not in LAYERS:
            faults.append(f'{os.path.relpath(root, top)}: folder has no layer')
            continue
        for dirpath, dirs, names in os.walk(root):
            dirs.sort()
            for name in sorted(names):
                if name.endswith(('.cpp', '.h', '.hpp', '.inl')):
                    files.append((folder, os.path.join(dirpath, name)))
    # A header an object of its own folder (of pages/, its folder there) reaches is judged with
    # that object: all it includes is in the object's record too. The compiler is asked about the
    # others alone.
    covered = set(objects)
    for source, deps in objects.items():
        here = unit_of(source, src)
        covered.update(dep for dep in deps if unit_of(dep, src) == here)
    asked = [(folder, path) for folder, path in files if path not in covered]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        answers = dict(zip(asked, pool.map(lambda f: compiler_deps(flags, f[1]), asked)))
    for folder, path in files:
        shown = os.path.relpath(path, top)
        fault = link_fault(path, src)
        if fault:
            faults.append(f'{shown}: {fault}')
        if path.endswith('.cpp') and path not in objects and objects:
            faults.append(f'{shown}: the build recorded no object of it: build first')
            continue
        if (folder, path) in answers:
            deps, error = answers[(folder, path)]
            if deps is None:
                faults.append(f'{shown}: the compiler cannot read it: ' + ' / '.join(error))
                continue
        elif path in objects:
            deps = objects[path]
        else:
            continue
        faults.extend(faults_of(shown, folder, deps, src, headers, build, unit_of(path, src)))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
