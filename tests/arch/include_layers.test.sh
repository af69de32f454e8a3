#!/usr/bin/env bash
# Fails when a source file includes a folder above its own layer. The layers, lowest first:
#   civ            the radio's facts (Qt Core only)
#   plist, link    property lists; frames, transports, receive path
#   ui             control kinds, registry, layout tables, the window's shared state
#   state pages documents    the live radio state, the pages (pages/<page>/: handlers, layout,
#                            vocabulary, decoders), the document files
#   app            the main window, start-up, menus
# A folder may include its own layer and the layers below it; page subsystems may use each other.
# The live state is what the pages share: it includes no page (the pages own their decoders).
set -euo pipefail
src=${QB_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}/src
python3 - "$src" <<'PY'
import os, re, sys
src = sys.argv[1]
allowed = {
    'civ': set(),
    'plist': {'civ'},
    'link': {'civ', 'plist'},
    'ui': {'civ', 'plist', 'link'},
}
pages = {'state', 'pages', 'documents'}
for p in pages:
    allowed[p] = {'civ', 'plist', 'link', 'ui'} | pages
allowed['state'] = {'civ', 'plist', 'link', 'ui'}
allowed['app'] = {'civ', 'plist', 'link', 'ui', 'app'} | pages
# civ holds plain values: nothing from Qt but Core.
qt_core_only = {'civ'}
include = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
faults = []
for folder in sorted(os.listdir(src)):
    root = os.path.join(src, folder)
    if not os.path.isdir(root):
        continue
    if folder not in allowed:
        faults.append(f'src/{folder}: folder has no layer')
        continue
    for dirpath, _, files in os.walk(root):
        for name in sorted(files):
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, os.path.dirname(src))
            with open(path, encoding='utf-8') as f:
                for number, line in enumerate(f, 1):
                    m = include.match(line)
                    if not m:
                        continue
                    target = m.group(1)
                    top = target.split('/')[0]
                    if '/' in target and top in allowed and top != folder and top not in allowed[folder]:
                        faults.append(f'{rel}:{number}: {folder} includes {target}')
                    if folder in qt_core_only and (target.startswith('QtWidgets') or target.startswith('QtGui')
                            or re.match(r'Q(Widget|Application|Label|Combo|Slider|Push|Check|Line|Message|Serial|Local)', target)):
                        faults.append(f'{rel}:{number}: {folder} includes {target} (Qt Core only)')
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
PY
