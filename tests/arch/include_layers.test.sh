#!/usr/bin/env bash
# Every #include below src/ keeps to the layers of ARCHITECTURE.md ("Layers"): a folder includes
# its own layer and the layers below it, and of Qt the modules its row names (include_layers.py).
# The check first runs on a small tree of its own, where each include of the table below is
# written into its file: the ones marked "bad" must each be named, the "ok" ones never; then on
# the real src/, which must pass.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=${QB_SOURCE_DIR:-$(cd "$here/../.." && pwd)}
check="$here/include_layers.py"

headers=$( (qtpaths6 --query QT_INSTALL_HEADERS || qmake6 -query QT_INSTALL_HEADERS) 2>/dev/null || true)
[ -f "$headers/QtCore/QString" ] ||
    { echo "FAIL no Qt 6 headers found (qtpaths6 or qmake6 names none): the Qt modules cannot be told"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# file below src/ | include line | bad or ok
cases='
civ/Bands.h|#include "../ui/Notifier.h"|bad
civ/Bands.h|#include <QColor>|bad
civ/Bands.h|#include <QTcpSocket>|bad
civ/Bands.h|#include <QtWidgets/QWidget>|bad
civ/Bands.h|#include "ui/Notifier.h"|bad
civ/Bands.h|#include <QString>|ok
civ/Bands.h|#include "Modes.h"|ok
civ/Bands.h|#include <vector>|ok
link/SendQueue.h|#include "../app/MainWindow.h"|bad
link/SendQueue.h|#include "../plist/Document.h"|ok
link/SendQueue.h|#include <QSerialPort>|ok
link/SendQueue.h|#include <QLocalSocket>|ok
link/SendQueue.h|#include <QDialog>|bad
link/SendQueue.h|#include <QtWidgets/QComboBox>|bad
plist/Document.h|#include "../link/SendQueue.h"|bad
plist/Document.h|#include <QColor>|ok
ui/Notifier.h|#include <QtNetwork/QLocalSocket>|bad
ui/Notifier.h|#include <QSerialPortInfo>|bad
ui/Notifier.h|#include "../../tests/Fake.h"|bad
ui/Notifier.h|#include "../link/SendQueue.h"|ok
replies/Live.h|#include "../pages/Page.h"|bad
pages/Page.h|#include "../documents/File.h"|ok
pages/Page.h|#include "../replies/Live.h"|ok
pages/Page.h|#include <QQuickItem>|bad
documents/File.h|#include "../app/MainWindow.h"|bad
app/MainWindow.h|#include <QMainWindow>|ok
'
mkdir -p "$work/src/civ" "$work/src/link" "$work/src/plist" "$work/src/ui" "$work/src/replies" \
    "$work/src/pages" "$work/src/documents" "$work/src/app" "$work/src/extra" "$work/tests"
touch "$work/src/civ/Modes.h" "$work/tests/Fake.h" "$work/src/extra/Thing.h"
while IFS='|' read -r file line verdict; do
    [ -n "$file" ] && echo "$line" >>"$work/src/$file"
done <<<"$cases"

if python3 "$check" "$work/src" "$repo/ARCHITECTURE.md" "$headers" >"$work/out"; then
    echo "FAIL the check passed a tree that breaks the layers:"; cat "$work/out"; exit 1
fi
status=0
declare -A lines
while IFS='|' read -r file line verdict; do
    [ -n "$file" ] || continue
    number=$((${lines[$file]:-0} + 1))
    lines[$file]=$number
    named=no
    grep -q "^src/$file:$number: " "$work/out" && named=yes
    if [ "$verdict" = bad ] && [ $named = no ]; then
        echo "FAIL src/$file: $line is not named"; status=1
    elif [ "$verdict" = ok ] && [ $named = yes ]; then
        echo "FAIL src/$file: $line is named: $(grep "^src/$file:$number: " "$work/out")"; status=1
    fi
done <<<"$cases"
grep -q '^src/extra: folder has no layer$' "$work/out" || { echo "FAIL src/extra, a folder with no layer, is not named"; status=1; }
[ $status = 0 ] || { echo "The check said:"; cat "$work/out"; exit 1; }

python3 "$check" "$repo/src" "$repo/ARCHITECTURE.md" "$headers" || { echo "FAIL src/ breaks the layers"; exit 1; }
echo "PASS"
