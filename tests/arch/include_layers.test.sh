#!/usr/bin/env bash
# Every file below src/ keeps to the layers of ARCHITECTURE.md ("Layers"): a folder includes its
# own layer and the layers below it, and of Qt the modules its row names. What a file includes
# is the compiler's own record, each #include resolved by the preprocessor (include_layers.py):
# the dependencies the build recorded for each object, and -M for a header no object of its own
# folder reaches. So the check runs after the build.
# Inside pages/, a page folder (audio, memories, ...) uses of pages/ only its own folder and the
# shared ones (steps, channels, items, common), a shared folder only the shared ones, and neither
# a file directly in pages/ (PageParts.h, the rows, and the rest); those may use all of pages/.
# app/ and documents/ use no page folder: what they need of a page is in its row or an interface.
# It first runs on planted_layers/src, where the compiler reads every file (an include kept in a
# macro, Qt Gui through an alias header, the link used sideways, an upward include through a
# header, a page folder using another's, a page folder using PageParts.h, shared folders using a
# page folder and a file directly in pages/, the window and a document using a page folder, the
# control port reaching a page and a page using the control port, a link in civ/ to a header of
# ui/ and a header reaching ui/ through it): each file named planted_* must be named and no
# other, and the folders with no layer or no place in pages/; then on the real src/ as the build
# compiled it, which must pass. A file is judged where it lies: a link is resolved.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=${QB_SOURCE_DIR:-$(cd "$here/../.." && pwd)}
build=${QB_BUILD_DIR:?FAIL QB_BUILD_DIR is not set: the check reads what the build compiled}
check="$here/include_layers.py"
planted="$here/planted_layers"
command -v python3 >/dev/null 2>&1 || { echo "FAIL python3 is not installed: the check is a Python script"; exit 1; }

headers=$( (qtpaths6 --query QT_INSTALL_HEADERS || qmake6 -query QT_INSTALL_HEADERS) 2>/dev/null || true)
[ -f "$headers/QtCore/QString" ] ||
    { echo "FAIL no Qt 6 headers found (qtpaths6 or qmake6 names none): the Qt modules cannot be told"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
python3 "$check" "$planted/src" "$repo/ARCHITECTURE.md" "$headers" "$build" >"$work/out" || status=$?
if [ $status -ne 1 ]; then
    echo "FAIL the check gave $status on the planted tree:"; cat "$work/out"; exit 1
fi
status=0
while IFS= read -r file; do
    shown=src/${file#"$planted/src/"}
    case $(basename "$file") in
    planted_*) grep -q "^$shown: " "$work/out" || { echo "FAIL $shown is not named"; status=1; } ;;
    *) ! grep -q "^$shown: " "$work/out" || { echo "FAIL $shown is named: $(grep "^$shown: " "$work/out")"; status=1; } ;;
    esac
done < <(find "$planted/src" -type f -o -type l | sort)
grep -q '^src/extra: folder has no layer$' "$work/out" || { echo "FAIL src/extra, a folder with no layer, is not named"; status=1; }
[ $status = 0 ] || { echo "The check said:"; cat "$work/out"; exit 1; }

python3 "$check" "$repo/src" "$repo/ARCHITECTURE.md" "$headers" "$build" ||
    { echo "FAIL src/ breaks the layers (above)"; exit 1; }
echo "PASS"
