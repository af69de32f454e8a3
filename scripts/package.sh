#!/usr/bin/env bash
# Makes the Debian package of Quillbarrow: installs what is missing, builds the program and the
# simulated radio in build-release (as run.sh does) and has CPack package their install there.
# Prints the package's path; `apt install ./<that path>` installs it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/deps.sh"
echo "Quillbarrow package: installing the packages that are missing, building the program and" \
    "the simulated radio in build-release (the first build takes several minutes), then packaging."
# dpkg-dev: dpkg-shlibdeps, which finds the package's dependencies from what the programs link.
qb_install_deps dpkg-dev
qb_build build-release Release quillbarrow quillbarrow-sim
cd "$here/build-release"
cpack -G DEB >cpack.log 2>&1 || {
    echo "Packaging failed. What cpack said (also in build-release/cpack.log):" >&2
    cat cpack.log >&2
    exit 1
}
package=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' cpack.log)
echo "Package: $package"
