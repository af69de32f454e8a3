#!/usr/bin/env python3
"""Every test of a build carries the output rules of tests/NoSkips.cmake, keeps Qt Test's log on
its output in plain text, and is told by no property to count a skip or a failure as a pass.

usage: no_skips.py BUILD SKIP_RULES

Asks ctest in BUILD for the tests as it registered them (ctest --show-only=json-v1: each test's
command and properties as configured, however the CMake code spelt them) and prints one line per
fault, "test NAME: what", exiting 1 when there is any. A fault is exactly one of:
- a test whose FAIL_REGULAR_EXPRESSION lacks one of the output rules of SKIP_RULES
  (tests/NoSkips.cmake, which says which lines they catch);
- a test whose command passes, after its program and as an argument of its own, an option (an
  argument beginning with "-") other than those known to leave Qt Test's plain-text log whole on
  the output ctest reads (KEEPS_LOG: the project's --part, -txt, -v1, -v2, -vs, -maxwarnings,
  -nocrashhandler and the event delays). So -silent (which drops the XFAIL and XPASS lines and
  leaves no count of them), -o (the log where it names), -xml, -tap and Qt Test's other formats,
  -functions and -datatags (which list and run nothing) are named, and so is any option Qt Test
  may add later, until it is known to keep the log;
- a test with SKIP_RETURN_CODE or SKIP_REGULAR_EXPRESSION (an exit code or output counted as a
  skip) or PASS_REGULAR_EXPRESSION (passing on its output whatever its exit code) set, or with
  DISABLED or WILL_FAIL on;
- a test BUILD registers (an add_test its CTestTestfile.cmake files run, as CMake runs them,
  through their subdirs and the files they include: TEST_INCLUDE_FILES) that ctest's list leaves
  out, however it is left out: CTEST_CUSTOM_TESTS_IGNORE in a CTestCustom.cmake or
  CTestCustom.ctest, or any other way ctest is told.
What a test prints in another way (a script's own "SKIP:", a log option a script or a test's own
main() hands Qt Test) is not seen here.
"""
import json
import os
import re
import subprocess
import sys
import tempfile

FORBIDDEN = {
    'SKIP_RETURN_CODE': 'an exit code counted as a skip',
    'SKIP_REGULAR_EXPRESSION': 'an output counted as a skip',
    'DISABLED': 'switched off',
    'WILL_FAIL': 'its failure counted as a pass',
    'PASS_REGULAR_EXPRESSION': 'passes on its output whatever its exit code',
}

# The options a test's command may pass: those that leave Qt Test's plain-text log whole on the
# output the rules read (tests/support/TestMain.h's --part, Qt Test's -txt, its more verbose
# levels, and options that do not touch the log). Any other is named.
KEEPS_LOG = ('--part', '-txt', '-v1', '-v2', '-vs', '-maxwarnings', '-nocrashhandler',
             '-eventdelay', '-keydelay', '-mousedelay')
# Why the options known to lose the log are named.
LOSES_LOG = {
    '-silent': 'Qt Test logs failures alone: its XFAIL and XPASS lines are dropped',
    '-o': 'Qt Test\'s log where it names, off the output',
    '-functions': 'Qt Test lists the functions and runs none',
    '-datatags': 'Qt Test lists the data rows and runs none',
}
LOSES_LOG.update({option: 'Qt Test\'s log in another format than the plain text the rules read'
                  for option in ('-xml', '-lightxml', '-junitxml', '-xunitxml', '-csv',
                                 '-teamcity', '-tap')})


def skip_rules(path):
    with open(path, encoding='utf-8') as f:
        text = f.read()
    block = re.search(r'set\(QB_SKIP_OUTPUT\s(.*?)\)\s*$', text, re.S | re.M)
    if not block:
        raise LookupError(f'{path}: no set(QB_SKIP_OUTPUT ...)')
    return [m.replace('\\\\', '\\') for m in re.findall(r'"((?:[^"\\]|\\.)*)"', block.group(1))]


# Read as ctest reads them: the build's CTestTestfile.cmake run by CMake itself, with the commands
# ctest gives such a file (add_test, subdirs, add_subdirectory, set_tests_properties,
# set_directory_properties) recording each test's name, so that a test a file included through
# TEST_INCLUDE_FILES adds, or one a loop or a condition there adds, is counted too.
RECORDER = r"""
function(add_test name)
    file(APPEND "${QB_RECORD}" "${name}\n")
endfunction()
function(subdirs)
    foreach(sub IN LISTS ARGN)
        if(NOT IS_ABSOLUTE "${sub}")
            set(sub "${CMAKE_CURRENT_LIST_DIR}/${sub}")
        endif()
        if(EXISTS "${sub}/CTestTestfile.cmake")
            include("${sub}/CTestTestfile.cmake")
        endif()
    endforeach()
endfunction()
function(add_subdirectory sub)
    subdirs("${sub}")
endfunction()
function(set_tests_properties)
endfunction()
function(set_directory_properties)
endfunction()
include("${QB_TESTFILE}")
"""


def registered(build):
    """The names of the tests the CTestTestfile.cmake files of BUILD register, through their
    subdirs and the files they include."""
    with tempfile.TemporaryDirectory() as work:
        script, record = os.path.join(work, 'record.cmake'), os.path.join(work, 'names')
        with open(script, 'w', encoding='utf-8') as f:
            f.write(RECORDER)
        open(record, 'w', encoding='utf-8').close()
        run = subprocess.run(['cmake', f'-DQB_RECORD={record}',
                              f'-DQB_TESTFILE={os.path.join(build, "CTestTestfile.cmake")}',
                              '-P', script], cwd=build, capture_output=True, text=True)
        if run.returncode != 0:
            raise LookupError(f'the build\'s CTestTestfile.cmake does not run:\n{run.stderr}')
        with open(record, encoding='utf-8') as f:
            return f.read().splitlines()


def is_on(value):
    return str(value).upper() not in ('', '0', 'OFF', 'NO', 'FALSE', 'N', 'IGNORE', 'NOTFOUND')


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    build, rules_file = argv[1], argv[2]
    rules = skip_rules(rules_file)
    if not os.path.isfile(os.path.join(build, 'CTestTestfile.cmake')):
        print(f'FAIL {build} is no configured build (no CTestTestfile.cmake)')
        return 2
    run = subprocess.run(['ctest', '--show-only=json-v1'], cwd=build, capture_output=True,
                         text=True)
    if run.returncode != 0:
        print(f'FAIL ctest lists no tests in {build}:\n{run.stderr}')
        return 2
    tests = json.loads(run.stdout).get('tests', [])
    if not tests:
        print(f'FAIL {build} registers no tests')
        return 2
    faults = []
    for test in tests:
        name = test['name']
        properties = {p['name']: p['value'] for p in test.get('properties', [])}
        failing = properties.get('FAIL_REGULAR_EXPRESSION', [])
        failing = failing if isinstance(failing, list) else [failing]
        missing = [rule for rule in rules if rule not in failing]
        if missing:
            faults.append(f'test {name}: a skip in its output would pass (no qb_fail_on_skips, '
                          f'FAIL_REGULAR_EXPRESSION lacks {missing[0]!r})')
        for option in (arg for arg in test.get('command', [])[1:]
                       if arg.startswith('-') and arg not in KEEPS_LOG):
            why = LOSES_LOG.get(option, 'not known to leave Qt Test\'s plain-text log whole '
                                'on the output the skip rules read')
            faults.append(f'test {name}: its command passes {option}: {why}')
        for key, what in FORBIDDEN.items():
            if key in properties and (key not in ('DISABLED', 'WILL_FAIL') or
                                      is_on(properties[key])):
                faults.append(f'test {name}: {key} {properties[key]}: {what}')
    listed = {test['name'] for test in tests}
    try:
        names = registered(build)
    except LookupError as error:
        print(f'FAIL {error}')
        return 2
    for name in names:
        if name not in listed:
            faults.append(f'test {name}: registered, and left out of the tests ctest runs '
                          '(CTEST_CUSTOM_TESTS_IGNORE in a CTestCustom.cmake or .ctest, or so)')
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
