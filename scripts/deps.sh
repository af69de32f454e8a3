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
    if ! cmake -S "$here" -B "$here/$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >"$log" 2>&1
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
