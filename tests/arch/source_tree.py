"""The project's own tree in a checkout, as the guards that read it whole walk it.

A build folder is what .gitignore leaves out as one, a folder at the root whose name begins
"build" (build-test, build-asan), and any folder a configured build lives in (it holds
CMakeCache.txt); nothing else is. So tests/build_x/ is read like any other test folder, as
tests/CMakeLists.txt builds and runs what it holds. Hidden folders are a tool's (.git, .cache),
save .ci, which holds how the tests are run.
"""
import os


def is_build_folder(root, folder):
    at_root = os.path.normpath(os.path.dirname(os.path.abspath(folder))) == \
        os.path.normpath(os.path.abspath(root))
    return ((at_root and os.path.basename(folder).startswith('build')) or
            os.path.exists(os.path.join(folder, 'CMakeCache.txt')))


def is_fixture(folder):
    """The guards' planted fixtures (tests/arch/planted_*), each standing for a tree of its own."""
    return os.path.basename(folder).startswith('planted_')


def is_tools_folder(name):
    return name.startswith('.') and name != '.ci'


def walk(root, left_out=lambda folder: False):
    """Yields (folder, file names) of every folder of the tree, in order; left_out(folder) leaves
    a folder out with all it holds."""
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(
            name for name in subfolders
            if not is_tools_folder(name) and
            not is_build_folder(root, os.path.join(folder, name)) and
            not left_out(os.path.join(folder, name)))
        yield folder, sorted(files)
