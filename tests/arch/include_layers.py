#!/usr/bin/env python3
"""Checks the includes of a source tree against the layers of ARCHITECTURE.md.

usage: include_layers.py SRC ARCHITECTURE.md QT_HEADERS

Every #include is resolved the way the compiler finds it: a quoted name beside the including file
first, then below SRC (the one include folder of the program); what lands in a folder of SRC takes
that folder's layer. A Qt header is told by the module folder of QT_HEADERS it is found in (or
the module its name starts with, <QtWidgets/QWidget>). Prints one line per fault and exits 1 when
there is any.
"""
import os
import re
import sys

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
    'app': (5, {'Core', 'Gui', 'Widgets'}),
}
# Within a layer the folders may use each other, but for these: the link may use the property
# lists (LinkHost), not the other way; the reply parsing is what the pages share and uses none of
# its layer.
NOT_SIDEWAYS = {
    'plist': {'link'},
    'replies': {'pages', 'documents'},
}
# A header found in more than one module folder (Qt 6 keeps a few forwarding headers in Widgets)
# comes from the lowest of them.
MODULE_ORDER = ['Core', 'Gui', 'Widgets', 'Network', 'SerialPort']

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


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


def qt_module_index(headers):
    """{header name: module} for every header of every Qt module folder."""
    index = {}
    for folder in sorted(os.listdir(headers)):
        if not folder.startswith('Qt') or not os.path.isdir(os.path.join(headers, folder)):
            continue
        module = folder[2:]
        for name in os.listdir(os.path.join(headers, folder)):
            known = index.get(name)
            if known is None or rank(module) < rank(known):
                index[name] = module
    return index


def qt_module(target, index):
    """The Qt module a header name comes from, '' for a header that is not Qt's."""
    first = target.split('/')[0]
    if '/' in target and first.startswith('Qt') and first[2:3].isupper():
        return first[2:]
    if '/' not in target and target in index:
        return index[target]
    return ''


def resolve(src, including, quote, target):
    """The file an include lands on, or None for a file outside the tree (the system's)."""
    places = [os.path.dirname(including)] if quote == '"' else []
    places.append(src)
    for place in places:
        path = os.path.normpath(os.path.join(place, target))
        if os.path.isfile(path):
            return path
    return None


def main():
    src, document, headers = (os.path.abspath(a) for a in sys.argv[1:4])
    faults = []
    stated = layers_of_document(document)
    if stated != LAYERS:
        for folder in sorted(set(stated) | set(LAYERS)):
            if stated.get(folder) != LAYERS.get(folder):
                faults.append(f'{folder}: ARCHITECTURE.md says {shown_layer(stated.get(folder))}, '
                              f'this check {shown_layer(LAYERS.get(folder))}')
    if not os.path.isfile(os.path.join(headers, 'QtCore', 'QString')):
        print(f'{headers}: no Qt headers there (QtCore/QString), so the Qt modules cannot be told')
        return 1
    index = qt_module_index(headers)
    top = os.path.dirname(src)
    for folder in sorted(os.listdir(src)):
        root = os.path.join(src, folder)
        if not os.path.isdir(root):
            continue
        if folder not in LAYERS:
            faults.append(f'{os.path.relpath(root, top)}: folder has no layer')
            continue
        layer, modules = LAYERS[folder]
        for dirpath, _, files in os.walk(root):
            for name in sorted(files):
                path = os.path.join(dirpath, name)
                where = os.path.relpath(path, top)
                with open(path, encoding='utf-8') as f:
                    lines = list(f)
                for number, line in enumerate(lines, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    quote, target = m.groups()
                    shown = f'"{target}"' if quote == '"' else f'<{target}>'
                    landed = resolve(src, path, quote, target)
                    if landed is not None:
                        if os.path.commonpath([landed, src]) != src:
                            faults.append(f'{where}:{number}: {folder} includes {shown}, outside src/')
                            continue
                        parts = os.path.relpath(landed, src).split(os.sep)
                        there = parts[0] if len(parts) > 1 else ''
                        if there == folder:
                            continue
                        if there not in LAYERS:
                            faults.append(f'{where}:{number}: {folder} includes {shown}, which has no layer')
                        elif LAYERS[there][0] > layer or there in NOT_SIDEWAYS.get(folder, set()):
                            faults.append(f'{where}:{number}: {folder} includes {shown}, '
                                          f'which is {there} (layer {LAYERS[there][0]})')
                        continue
                    module = qt_module(target, index)
                    if module and module not in modules:
                        faults.append(f'{where}:{number}: {folder} includes {shown}, Qt {module} '
                                      f'({folder} may use Qt {shown_modules(modules)})')
                    elif not module and re.match(r'Q[A-Z]', target):
                        faults.append(f'{where}:{number}: {folder} includes {shown}, in no Qt module')
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
