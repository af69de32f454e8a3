#!/usr/bin/env bash
# What `cmake --install` puts under a prefix and what `cpack -G DEB` packages, from the build
# this test runs in:
# - the install holds the program, the simulated radio, DefaultVFO.mem, the menu entry, the
#   icon (SVG and PNG), the AppStream metainfo and the manual pages, and nothing else;
# - the installed program, under a prefix with a blank and a letter past ASCII in its path,
#   answers --version and --help without a display, finds its DefaultVFO.mem there, refuses an
#   option it does not know, says so when started without a display, and starts and quits on an X server of its own (Xvfb), saving its
#   preferences on the way out;
# - desktop-file-validate and appstreamcli pass the menu entry and the metainfo (alone, and in
#   the package's tree), which name the installed program, icon and menu entry and the
#   project's version;
# - the manual pages render without a warning, quillbarrow.1 names every environment variable
#   the program reads and quillbarrow-sim.1 every option the simulated radio takes;
# - the package holds the same files under /usr and nothing else, its programs stripped and
#   free of the build's and the sources' paths, and depends on the Qt libraries the program
#   links and on no build tool.
# Every check runs and says what it found wrong; the test fails if any did. The version and the
# desktop name are read where they are written once, CMakeLists.txt.
set -euo pipefail

src="${QB_SOURCE_DIR:?QB_SOURCE_DIR not set}"
build="${QB_BUILD_DIR:?QB_BUILD_DIR not set}"
fail() { echo "FAIL $*"; exit 1; }
problems=0
problem() {
    echo "FAIL $*"
    problems=$((problems + 1))
}

for tool in cmake cpack desktop-file-validate appstreamcli man groff dpkg-deb dpkg-shlibdeps \
    readelf python3 Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 ||
        fail "$tool is not installed: ./test.sh installs it (desktop-file-utils, appstream," \
            "man-db, dpkg-dev, xvfb, xdotool)"
done
. "$src/tests/support/own_xvfb.sh"
for program in quillbarrow tools/quillbarrow-sim/quillbarrow-sim; do
    [ -x "$build/$program" ] || fail "$build/$program is not built"
done
[ -f "$build/CPackConfig.cmake" ] || fail "$build holds no CPackConfig.cmake: no package is set up"

version=$(sed -n 's/^project(Quillbarrow VERSION \([0-9.]*\) .*/\1/p' "$src/CMakeLists.txt")
id=$(sed -n 's/^set(QB_APP_ID \([^ )]*\))$/\1/p' "$src/CMakeLists.txt")
[ -n "$version" ] || fail "no project(Quillbarrow VERSION ...) in $src/CMakeLists.txt"
[ -n "$id" ] || fail "no set(QB_APP_ID ...) in $src/CMakeLists.txt"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix with blank ó"

# Every file the install must hold, below the prefix.
expected=(
    bin/quillbarrow
    bin/quillbarrow-sim
    share/quillbarrow/DefaultVFO.mem
    "share/applications/$id.desktop"
    "share/metainfo/$id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$id.svg"
    "share/icons/hicolor/128x128/apps/$id.png"
    share/man/man1/quillbarrow.1
    share/man/man1/quillbarrow-sim.1
)
printf '%s\n' "${expected[@]}" | sort >"$work/expected"

# same_files WHAT LISTING: the listing (one path a line) names every expected file and no other.
same_files() {
    local missing extra
    missing=$(comm -23 "$work/expected" "$2")
    [ -z "$missing" ] || problem "$1 lacks:" $missing
    extra=$(comm -13 "$work/expected" "$2")
    [ -z "$extra" ] || problem "$1 holds what is not the program's:" $extra
}

# ---- The install ----
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$work/installed"
same_files "the install" "$work/installed"
cmp -s "$prefix/share/quillbarrow/DefaultVFO.mem" "$src/src/pages/vforegister/DefaultVFO.mem" ||
    problem "the installed DefaultVFO.mem is not the one of the sources"
cmp -s "$prefix/share/icons/hicolor/scalable/apps/$id.svg" "$src/packaging/quillbarrow.svg" ||
    problem "the installed SVG icon is not the one of the sources"
size=$(python3 -c 'import struct, sys
try:
    data = open(sys.argv[1], "rb").read(24)
except OSError as e:
    sys.exit(print("not there: %s" % e.strerror))
print("%dx%d" % struct.unpack(">II", data[16:24]) if data[:8] == b"\x89PNG\r\n\x1a\n" else "no PNG")' \
    "$prefix/share/icons/hicolor/128x128/apps/$id.png")
[ "$size" = 128x128 ] || problem "the 128x128 icon is $size"

# ---- The installed program, without a display ----
program="$prefix/bin/quillbarrow"
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home"
    XDG_CONFIG_HOME="$work/config")
if "${nodisplay[@]}" "$program" --version >"$work/out" 2>"$work/err"; then
    [ "$(cat "$work/out")" = "Quillbarrow $version" ] ||
        problem "--version said '$(cat "$work/out")', not 'Quillbarrow $version'"
    [ ! -s "$work/err" ] || problem "--version said on standard error: $(cat "$work/err")"
else
    problem "--version failed: $(cat "$work/out" "$work/err")"
fi
if "${nodisplay[@]}" "$program" --help >"$work/out" 2>"$work/err"; then
    grep -q -- '--version' "$work/out" || problem "--help does not name --version: $(cat "$work/out")"
    grep -qxF "  DefaultVFO.mem: $prefix/share/quillbarrow/DefaultVFO.mem" "$work/out" ||
        problem "the installed program does not find its DefaultVFO.mem under $prefix:" \
            "$(grep DefaultVFO "$work/out")"
    grep -qxF "  preferences folder: $work/config/Quillbarrow" "$work/out" ||
        problem "--help names another preferences folder: $(grep preferences "$work/out")"
    [ ! -s "$work/err" ] || problem "--help said on standard error: $(cat "$work/err")"
else
    problem "--help failed: $(cat "$work/out" "$work/err")"
fi
# A copy of the program away from the install finds no DefaultVFO.mem, and says where it looked.
mkdir -p "$work/alone"
cp "$program" "$work/alone/" 2>/dev/null || true
if "${nodisplay[@]}" "$work/alone/quillbarrow" --help >"$work/out" 2>&1; then
    grep -qxF "  DefaultVFO.mem: not found; looked for as $work/alone/DefaultVFO.mem and $work/share/quillbarrow/DefaultVFO.mem" \
        "$work/out" ||
        problem "a copy away from the install claims a DefaultVFO.mem: $(grep DefaultVFO "$work/out")"
else
    problem "--help of a copy of the program failed: $(cat "$work/out")"
fi
status=0
"${nodisplay[@]}" "$program" --no-such-option >"$work/out" 2>"$work/err" || status=$?
[ "$status" -ne 0 ] || problem "an unknown option was taken"
grep -q "Unknown option 'no-such-option'" "$work/err" ||
    problem "an unknown option was not named: $(cat "$work/out" "$work/err")"
[ ! -s "$work/out" ] || problem "an unknown option wrote to standard output: $(cat "$work/out")"
# Started without a display: what is missing and how to run it, and status 1, not Qt's abort.
status=0
"${nodisplay[@]}" "$program" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || problem "started without a display, it ended with status $status, not 1"
grep -qF "no display to show the window on" "$work/err" && grep -qF "xvfb-run quillbarrow" "$work/err" ||
    problem "started without a display, it did not say so and how to run it: $(cat "$work/err")"

# ---- The installed program starts and quits, on an X server of its own ----
cat >"$work/session.sh" <<'SH'
#!/usr/bin/env bash
. "$QB_SESSION"
window=$(another) || fail "no window came: $(cat "$QB_WORK/program.log")"
xdotool windowfocus --sync "$window" key ctrl+q
ends "the program did not end after Quit"
SH
chmod +x "$work/session.sh"
if QB_WORK="$work" QB_PROGRAM="$program" QB_SESSION="$src/tests/support/program_session.sh" \
    on_own_xvfb "$work" timeout 240 "$work/session.sh" >"$work/session.log" 2>&1; then
    [ -f "$work/config/Quillbarrow/Quillbarrow.plist" ] ||
        problem "the installed program saved no preferences at quit: $(cat "$work/program.log")"
else
    problem "the installed program did not start and quit: $(cat "$work/session.log")"
fi

# ---- The menu entry and the metainfo ----
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
if desktop-file-validate "$desktop" >"$work/out" 2>&1; then
    ! grep -qiE 'error|warning' "$work/out" || problem "desktop-file-validate: $(cat "$work/out")"
else
    problem "desktop-file-validate refuses $desktop: $(cat "$work/out")"
fi
entry() { sed -n "s/^$1=//p" "$desktop" 2>/dev/null; }
[ "$(entry Exec)" = quillbarrow ] || problem "the menu entry starts '$(entry Exec)', not quillbarrow"
[ "$(entry Icon)" = "$id" ] || problem "the menu entry shows icon '$(entry Icon)', not $id"
case ";$(entry Categories)" in
*";HamRadio;"*) ;;
*) problem "the menu entry is not in HamRadio: '$(entry Categories)'" ;;
esac
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/out" 2>&1 ||
    problem "appstreamcli refuses $metainfo: $(cat "$work/out")"
python3 - "$metainfo" "$id" "$version" <<'PY' || problem "the metainfo does not describe the install"
import sys
import xml.etree.ElementTree as ET
path, app_id, version = sys.argv[1:]
try:
    root = ET.parse(path).getroot()
except (OSError, ET.ParseError) as e:
    print('FAIL the metainfo cannot be read:', e)
    sys.exit(1)
problems = []
if root.findtext('id') != app_id:
    problems.append(f'its id is {root.findtext("id")!r}, not {app_id!r}')
if root.findtext("launchable[@type='desktop-id']") != app_id + '.desktop':
    problems.append('it launches ' + repr(root.findtext("launchable[@type='desktop-id']")))
if not (root.findtext('summary') or '').strip():
    problems.append('it has no summary')
if root.find('description/p') is None:
    problems.append('it has no description')
releases = [r.get('version') for r in root.findall('releases/release')]
if version not in releases:
    problems.append(f'its releases are {releases}, without {version}')
for p in problems:
    print('FAIL the metainfo:', p)
sys.exit(1 if problems else 0)
PY

# ---- The manual pages ----
for page in quillbarrow quillbarrow-sim; do
    file="$prefix/share/man/man1/$page.1"
    if groff -man -ww -z "$file" >"$work/out" 2>&1; then
        [ ! -s "$work/out" ] || problem "groff warns on $page.1: $(cat "$work/out")"
    else
        problem "groff cannot set $page.1: $(cat "$work/out")"
    fi
    if MANWIDTH=80 man --warnings -l "$file" >"$work/page" 2>"$work/err"; then
        [ ! -s "$work/err" ] || problem "man warns on $page.1: $(cat "$work/err")"
        grep -q "^Quillbarrow $version " "$work/page" ||
            problem "$page.1 does not carry version $version"
        grep -q '^NAME' "$work/page" || problem "$page.1 renders no NAME section"
    else
        problem "man cannot show $page.1: $(cat "$work/err")"
    fi
done
MANWIDTH=80 man -l "$prefix/share/man/man1/quillbarrow.1" >"$work/page" 2>/dev/null || true
# Every variable the program reads, as its sources read it.
mapfile -t variables < <(grep -rhoE 'qEnvironmentVariable\("[A-Z_]+"\)' "$src/src" |
    sed 's/.*("\(.*\)")/\1/' | sort -u)
[ ${#variables[@]} -gt 0 ] || fail "no environment variable found read in $src/src"
environment=$(sed -n '/^ENVIRONMENT/,/^[A-Z]/p' "$work/page")
for variable in "${variables[@]}"; do
    grep -q "^ *$variable\$" <<<"$environment" ||
        problem "quillbarrow.1 does not describe $variable under ENVIRONMENT"
done
grep -q 'share/quillbarrow/DefaultVFO.mem' "$work/page" ||
    problem "quillbarrow.1 does not say where DefaultVFO.mem is"
# Every option the simulated radio takes, as its source spells it.
mapfile -t options < <(grep -ohE 'QLatin1String\("--[a-z-]+"\)' "$src/tools/quillbarrow-sim/main.cpp" |
    sed 's/.*("\(.*\)")/\1/' | sort -u)
[ ${#options[@]} -gt 0 ] || fail "no option found in $src/tools/quillbarrow-sim/main.cpp"
MANWIDTH=80 man -l "$prefix/share/man/man1/quillbarrow-sim.1" >"$work/page" 2>/dev/null || true
described=$(sed -n '/^OPTIONS/,/^[A-Z]/p' "$work/page")
for option in "${options[@]}"; do
    grep -qE -- "(^ +|, )$option([ ,]|\$)" <<<"$described" ||
        problem "quillbarrow-sim.1 does not describe $option under OPTIONS"
done

# ---- The package ----
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
deb=("$work/package"/*.deb)
[ ${#deb[@]} -eq 1 ] && [ -f "${deb[0]}" ] || fail "cpack made no single package: $(ls "$work/package")"
deb=${deb[0]}
[ "$(basename "$deb")" = "quillbarrow_${version}_$(dpkg --print-architecture).deb" ] ||
    problem "the package is named $(basename "$deb")"
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | sort \
    >"$work/packaged"
same_files "the package" "$work/packaged"
[ "$(dpkg-deb --field "$deb" Version)" = "$version" ] ||
    problem "the package's version is $(dpkg-deb --field "$deb" Version)"
depends=$(dpkg-deb --field "$deb" Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6serialport6 libplist; do
    grep -q "$library" <<<"$depends" || problem "the package does not depend on $library: $depends"
done
! grep -qE -- '-dev\b|cmake|ninja|clang|g\+\+|libbenchmark' <<<"$depends" ||
    problem "the package depends on a build tool: $depends"
dpkg-deb -x "$deb" "$work/unpacked"
# The metainfo against the tree it is shipped in: the menu entry it launches is there.
appstreamcli validate-tree --no-net --pedantic "$work/unpacked" >"$work/out" 2>&1 ||
    problem "appstreamcli refuses the package's tree: $(cat "$work/out")"
for packaged in quillbarrow quillbarrow-sim; do
    binary="$work/unpacked/usr/bin/$packaged"
    [ -f "$binary" ] || continue
    ! readelf -S "$binary" | grep -q '\.debug_' ||
        problem "the packaged $packaged carries debug information"
    for path in "$build" "$src"; do
        ! grep -qF "$path" "$binary" || problem "the packaged $packaged holds the path $path"
    done
done

[ $problems -eq 0 ] || fail "$problems of the checks above failed"
echo "PASS"
