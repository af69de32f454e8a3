#!/usr/bin/env python3
"""Keeps the tests' door to HandlerTable::set out of the program, and checks the compiler refuses
a set past ui/HandlerRows.h.

usage: handler_rows_only.py commands BUILD SOURCE_DIR
       handler_rows_only.py sources SRC
       handler_rows_only.py preprocessed BUILD SOURCE_DIR
       handler_rows_only.py compile BUILD PLANTED

HandlerTable keeps set() private to HandlerRows, and names the tests' door (HandlerTableTesting,
tests/support/HandlerTableTesting.h) its friend only where the macro QB_TESTING_DOOR is defined:
the tests' support target defines it, no target of src/ may. Each mode prints one line per fault
and exits 1 when there is any:
- commands: every compile command of BUILD/compile_commands.json for a source below
  SOURCE_DIR/src that defines QB_TESTING_DOOR (-DQB_TESTING_DOOR, with a value or without, in one
  argument or two), "src/path: -DQB_TESTING_DOOR ...";
- sources: every line of a file below SRC whose code (the line before any "//") spells the word
  QB_TESTING_DOOR, but a line "#ifdef QB_TESTING_DOOR" of ui/HandlerTable.h, "path:line: ..."
  (a #define of it in the program would open the door as a -D does);
- preprocessed: every source below SOURCE_DIR/src that BUILD compiles and that reaches
  ui/HandlerTable.h (the build's recorded dependencies, `ninja -t deps`; every source of
  SOURCE_DIR/src when BUILD has none), preprocessed by its own compile command (-E -dD), which
  defines QB_TESTING_DOOR, private or protected at any point, even if it takes it back later
  (#undef), however it came to be (a forced include, a header outside src/, an option to the
  preprocessor; `#define private public`), "src/path: QB_TESTING_DOOR defined ..."; and, in the
  same text (macros expanded), every use of handlerRow, the function QB_HANDLER and
  QB_MENU_HANDLER call, that is not a call handlerRow<&Page::method>("method") or
  handlerRow<&Page::method>("_" "method") (adjacent literals joined, nothing decoded): a row
  named other than its method, whether the rows' macro was defined again (before the table's
  include, or after #undef) or the function was called or taken by hand, "src/path: a handler
  row named ...". Only its own definition (handlerRow followed by "(") and the lines -dD keeps of
  #define and #undef are passed over;
- compile: compiles each .cpp of PLANTED as the build compiles src/ui/HandlerTable.cpp: one named
  planted_* must be refused with set() named private, one named decoy_* must compile.
So the program's own sources are compiled (preprocessed) only as far as the door: that a set
past the rows does not compile there is the build's own work, which refuses it while the door is
shut. Not checked: a source the build does not compile, a row renamed at run time (a name
the table's set is handed by a row of another kind: TableHandlers, NamedHandler), a door opened
in a way the preprocessor does not see (the friend declared by hand in a copy of the table's header is a compile error of
planted_door.cpp's kind only when it is of that form), a header nothing below src/ includes.
"""
import os
import re
import subprocess
import sys
import tempfile

import build_commands
from compiled_paths import definitions

DOOR = 'QB_TESTING_DOOR'
DOOR_HEADER = os.path.join('ui', 'HandlerTable.h')
DOOR_LINE = '#ifdef ' + DOOR
# A definition, at any point of a source preprocessed (-dD keeps each, and #undef does not take
# it back), of the door or of an access word, which would make set() public.
OPENING = re.compile(r'^#define (' + DOOR + r'|private|protected)\b', re.M)

ROW_FUNCTION = 'handlerRow'
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
NAMED_CALL = re.compile(r'\s*\(((?:\s*"(?:[^"\\\n]|\\.)*")+)\s*\)')
DIRECTIVE = re.compile(r'^[ \t]*#.*$', re.M)


def row_function_uses(code):
    """(start, end) of each word handlerRow in code: found as a string, not by a pattern's word
    boundaries, which cost a third of a second a source over the megabytes a Qt source
    preprocesses to."""
    at = code.find(ROW_FUNCTION)
    while at >= 0:
        end = at + len(ROW_FUNCTION)
        if ((at == 0 or not is_word(code[at - 1])) and
                (end == len(code) or not is_word(code[end]))):
            yield at, end
        at = code.find(ROW_FUNCTION, end)


def is_word(character):
    return character.isalnum() or character == '_'


def named_rows(text, seen):
    """Every use of handlerRow in preprocessed text (macros expanded) that is not a row named
    after its method: handlerRow<&Owner::method>("method") or ("_" "method"). Its definition
    (handlerRow followed by "(") and the directives -dD keeps are passed over. Each row read is
    counted in seen[0]."""
    code = DIRECTIVE.sub(lambda m: ' ' * len(m.group(0)), text)
    for start, at in row_function_uses(code):
        while at < len(code) and code[at].isspace():
            at += 1
        if at < len(code) and code[at] == '(':
            continue
        shown = ' '.join(code[start:start + 160].split())
        if at >= len(code) or code[at] != '<':
            yield f'handlerRow used without its method: {shown}'
            continue
        depth, end = 0, at
        while end < len(code):
            depth += {'<': 1, '>': -1}.get(code[end], 0)
            if depth == 0:
                break
            end += 1
        argument = code[at + 1:end]
        method = re.search(r'::\s*(\w+)\s*$', argument)
        call = NAMED_CALL.match(code, end + 1)
        if not method or not call:
            yield f'a handler row not named by a text: {shown}'
            continue
        name = ''.join(LITERAL.findall(call.group(1)))
        seen[0] += 1
        if name not in (method.group(1), '_' + method.group(1)):
            yield (f'a handler row named "{name}" runs {argument.strip()}: a row is named '
                   'after its method (QB_HANDLER, QB_MENU_HANDLER as ui/HandlerRows.h '
                   'defines them)')


def commands(build, source):
    top = os.path.realpath(os.path.join(source, 'src'))
    for entry in build_commands.entries(build):
        path = os.path.realpath(os.path.join(entry['directory'], entry['file']))
        if os.path.commonpath([path, top]) != top:
            continue
        for definition in definitions(build_commands.arguments(entry)):
            if definition.partition('=')[0] == DOOR:
                shown = os.path.relpath(path, os.path.dirname(top))
                yield (f'{shown}: -D{definition}: the tests\' door to HandlerTable::set in a '
                       'compile of the program')


def preprocessed(build, source):
    import concurrent.futures
    from include_layers import ninja_deps, real_path
    top = os.path.realpath(os.path.join(source, 'src'))
    deps = {os.path.realpath(path): found for path, found in ninja_deps(build, top).items()}
    table = os.path.join(top, DOOR_HEADER)
    asked = []
    for entry in build_commands.entries(build):
        path = os.path.realpath(os.path.join(entry['directory'], entry['file']))
        if os.path.commonpath([path, top]) != top:
            continue
        if deps and not any(real_path(dep) == table for dep in deps.get(path, ())):
            continue
        asked.append((path, entry))

    def macros(item):
        path, entry = item
        args, skip = [], False
        for arg in build_commands.arguments(entry):
            if skip:
                skip = False
            elif arg in ('-o', '-MF', '-MT', '-MQ'):
                skip = True
            elif arg not in ('-c', '-MD', '-MMD') and arg != entry['file']:
                args.append(arg)
        run = subprocess.run(args + ['-E', '-dD', '-P', '-o', '-', path],
                             cwd=entry['directory'], capture_output=True, text=True)
        rows, seen = [], [0]
        if run.returncode == 0:
            rows = list(named_rows(run.stdout, seen))
            # Only the definitions are kept: the whole text of a Qt source is megabytes.
            run.stdout = '\n'.join(OPENING.findall(run.stdout))
        return path, run, rows, seen[0]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        read = 0
        for path, run, rows, seen in pool.map(macros, asked):
            read += seen
            shown = os.path.relpath(path, os.path.dirname(top))
            if run.returncode != 0:
                yield f'{shown}: its compile command does not preprocess it:\n{run.stderr}'
            for row in rows:
                yield f'{shown}: {row}'
            for name in sorted(set(run.stdout.split())):
                yield (f'{shown}: {name} defined while it is compiled: '
                       + ('the tests\' door to HandlerTable::set open in the program'
                          if name == DOOR else 'HandlerTable::set made public'))
        if asked and not read:
            raise LookupError('no preprocessed source holds a handler row (QB_HANDLER): the '
                              'rows cannot be read')


def sources(src):
    word = re.compile(r'\b' + DOOR + r'\b')
    for folder, dirs, names in os.walk(src):
        dirs.sort()
        for name in sorted(names):
            path = os.path.join(folder, name)
            shown = os.path.relpath(path, src)
            with open(path, encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    code = line.split('//')[0]
                    if not word.search(code):
                        continue
                    if shown == DOOR_HEADER and code.strip() == DOOR_LINE:
                        continue
                    yield (f'{shown}:{number}: {DOOR} spelt in the program: only '
                           f'{DOOR_HEADER}\'s "{DOOR_LINE}" may name it')


def compiled(build, planted):
    import concurrent.futures
    compiler = build_commands.flags_of(build, 'src/ui/HandlerTable.cpp')
    names = sorted(n for n in os.listdir(planted) if n.endswith('.cpp'))
    if not any(n.startswith('planted_') for n in names):
        raise LookupError(f'{planted}: no planted_*.cpp')

    with tempfile.TemporaryDirectory() as headers:
        # Each compile read seconds of Qt's headers through the table's header: it is
        # precompiled once, with the same flags, in a folder searched first. The compiler takes
        # it only where it is valid (a macro defined before the include that the header uses
        # makes it read the header itself), so each source is compiled as it would be anyway.
        header = next((os.path.join(flag[2:], DOOR_HEADER) for flag in compiler
                       if flag.startswith('-I') and
                       os.path.isfile(os.path.join(flag[2:], DOOR_HEADER))), None)
        if header:
            os.makedirs(os.path.join(headers, 'ui'))
            subprocess.run(compiler + ['-x', 'c++-header', header, '-o',
                                       os.path.join(headers, DOOR_HEADER + '.gch')],
                           capture_output=True)
            compiler = compiler[:1] + ['-I' + headers] + compiler[1:]

        def compile_one(name):
            return subprocess.run(compiler + ['-fsyntax-only', os.path.join(planted, name)],
                                  capture_output=True, text=True)
        with concurrent.futures.ThreadPoolExecutor(
                max_workers=len(os.sched_getaffinity(0))) as pool:
            runs = list(pool.map(compile_one, names))
    for name, run in zip(names, runs):
        said = run.stdout + run.stderr
        if name.startswith('planted_'):
            if run.returncode == 0:
                yield f'{name}: compiles, and sets a handler past ui/HandlerRows.h'
            elif 'private' not in said or 'set' not in said:
                yield f'{name}: refused, but not for set() being private:\n{said}'
        elif run.returncode != 0:
            yield f'{name}: sets handlers from rows and does not compile:\n{said}'


MODES = {'commands': (commands, 2), 'sources': (sources, 1), 'preprocessed': (preprocessed, 2),
         'compile': (compiled, 2)}


def main(argv):
    mode = MODES.get(argv[1]) if len(argv) > 1 else None
    if mode is None or len(argv) != 2 + mode[1]:
        print('\n'.join(__doc__.strip().splitlines()[2:6]), file=sys.stderr)
        return 2
    try:
        found = list(mode[0](*argv[2:]))
    except (OSError, LookupError, ValueError) as error:
        print(f'FAIL the check cannot run: {error}')
        return 2
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
