#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, only when one is missing.
# Sourced by run.sh and test.sh.
qb_install_deps() {
    # fonts-dejavu-extra: the condensed face the window's captions are drawn in; librsvg2-bin:
    # rsvg-convert, which draws the program's icon from its SVG in every build.
    local packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-serialport-dev libplist-dev
                    libqt6serialport6 python3 fonts-dejavu-core fonts-dejavu-extra librsvg2-bin
                    "$@")
    local missing=()
    local p
    for p in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" != 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "Missing packages (${missing[*]}) and no sudo to install them." >&2
            return 1
        fi
    fi
    "${sudo[@]}" apt-get update -qq || return 1
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" || return 1
}

# Runs a stage of a script (its name, then the command) and, when QB_STAGE_TIMES names a file,
# adds a line to it: the stage's name, its wall time and the processor time of everything it ran
# (user and system, in seconds), tab-separated. scripts/ci_times.sh prints them.
qb_stage() {
    local name=$1
    shift
    [ -n "${QB_STAGE_TIMES:-}" ] || { "$@"; return; }
    local start before after status=0
    start=$EPOCHREALTIME
    qb_children_cpu before
    # What the stage runs (the tests of the scripts among them) records no stages of its own.
    (
        unset QB_STAGE_TIMES
        "$@"
    ) || status=$?
    qb_children_cpu after
    printf '%s\t%s\t%s\n' "$name" "$(qb_seconds_between "$start" "$EPOCHREALTIME")" \
        "$(qb_seconds_between "$before" "$after")" >>"$QB_STAGE_TIMES"
    return $status
}

# Sets the named variable to the processor time (user and system, in seconds) of the children
# this shell has waited for. (times runs in this shell: in a command substitution it would count
# the children of the substitution's shell.)
qb_children_cpu() {
    local record line user sys
    record=$(mktemp)
    times >"$record"
    line=$(tail -n 1 "$record")
    rm -f "$record"
    user=${line%% *}
    sys=${line##* }
    printf -v "$1" '%s' "$(awk -v u="$user" -v s="$sys" 'function secs(t, m) { m = t; sub(/m.*/, "", m); sub(/^[0-9]*m/, "", t);
        sub(/s$/, "", t); return m * 60 + t } BEGIN { printf "%.2f", secs(u) + secs(s) }')"
}

qb_seconds_between() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'
}

# The compiler cache for a build folder's configure, when ccache is installed: its cache stays in
# the user's cache folder ($CCACHE_DIR, else ~/.cache/ccache), and paths below the checkout are
# taken relative to it, so that a build in another checkout of the same sources takes the objects
# this one compiled. The precompiled headers are cached too (pch_defines, time_macros).
qb_compiler_cache() {
    local here=$1
    command -v ccache >/dev/null 2>&1 || return 0
    printf '%s' "-DCMAKE_CXX_COMPILER_LAUNCHER=/usr/bin/env;CCACHE_BASEDIR=$here;CCACHE_NOHASHDIR=true;"
    # inode_cache: a header's hash is kept by its file's identity, so that a hit does not read
    # again the hundreds of Qt headers each source includes.
    printf '%s' "CCACHE_DEPEND=true;CCACHE_INODECACHE=true;"
    printf '%s' "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;ccache"
}

# How many tests ctest runs at once: one a processor, but at least the first argument, and no
# more than the memory available holds at the second argument's megabytes a test. Most tests
# spend their time waiting on the simulated radio at the line's pace (the g++ build's tests
# wait about six times as long as they compute), so on a machine of two cores two at once would
# take most of an hour to run them. A test of the g++ build takes under 100 MB; one of the
# sanitizer build about 400 MB, its shadow memory and quarantine.
qb_test_jobs() {
    local least=${1:-8} megabytes=${2:-100}
    local jobs available
    jobs=$(nproc)
    jobs=$((jobs > least ? jobs : least))
    available=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo 2>/dev/null || true)
    if [ -n "$available" ]; then
        local fits=$((available / megabytes))
        fits=$((fits > 2 ? fits : 2))
        jobs=$((jobs < fits ? jobs : fits))
    fi
    echo "$jobs"
}

# Runs the build's tests with ctest in the current folder, in two phases, and fails if either
# failed (both run): first the tests that compute (labelled "computes": the checks that read the
# tree, those that build or install; QB_COMPUTING_TESTS in tests/CMakeLists.txt), one a
# processor; then the rest, the first argument's number at once (qb_test_jobs), most of them
# waiting on the simulated radio. Beside fifteen tests at once on two cores a test that computes
# gets a sliver of a processor, and on a busy machine ran past its bound (docs/ci.md). Further
# arguments go to both runs of ctest (a selection: -R, -L, -E).
qb_ctest() {
    local jobs=$1
    shift
    local status=0
    ctest --output-on-failure --no-tests=ignore -j "$(nproc)" -L '^computes$' "$@" || status=$?
    ctest --output-on-failure -j "$jobs" -LE '^computes$' "$@" || status=$?
    return $status
}

# Configures the given folder with the given build type and any further cmake options. Its
# output goes to configure.log in that folder and is shown whole when configuring fails.
qb_configure() {
    local dir=$1 type=$2
    shift 2
    local here
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    if [ ! -f "$here/$dir/build.ninja" ]; then
        echo "First build in $dir: this compiles everything and takes several minutes;" \
            "later builds only redo what changed."
    fi
    echo "Configuring the build (cmake) in $dir ..."
    mkdir -p "$here/$dir" || return 1
    local log=$here/$dir/configure.log
    local cache
    cache=$(qb_compiler_cache "$here")
    if ! cmake -S "$here" -B "$here/$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" ${cache:+"$cache"} "$@" \
        >"$log" 2>&1
    then
        echo "Configuring the build failed. What cmake said (also in $log):" >&2
        cat "$log" >&2
        return 1
    fi
    echo "Compiling in $dir ..."
}

# Configures and builds into the given folder with the given build type: the named targets, or
# everything when none is named.
qb_build() {
    local dir=$1 type=$2
    shift 2
    local here
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    qb_configure "$dir" "$type" || return 1
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build "$here/$dir" -j "$(nproc)" "${targets[@]}" || return 1
}
