"""How the build compiles a file, read from the build's own compile_commands.json.

The guards that ask the compiler (handler_rows_only, include_layers, fuzz_harnesses) compile their
planted files as the build compiles the program's own, so that the include folders, the Qt
modules and the language level are the build's, wherever the clone and its build lie.
"""
import json
import os
import shlex


def entries(build):
    path = os.path.join(build, 'compile_commands.json')
    with open(path, encoding='utf-8') as f:
        return json.load(f)


def arguments(entry):
    return entry['arguments'] if 'arguments' in entry else shlex.split(entry['command'])


def flags_of(build, source_end):
    """The compiler and its flags for the file of the build whose path ends in source_end
    ("src/ui/HandlerTable.cpp"), without its output and input: [compiler, flag...]."""
    for entry in entries(build):
        if entry['file'].replace(os.sep, '/').endswith('/' + source_end):
            args = arguments(entry)
            out, skip = [], False
            for arg in args:
                if skip:
                    skip = False
                    continue
                if arg in ('-o', '-c', '-MF', '-MT', '-MQ'):
                    skip = True
                    continue
                if arg in ('-MD', '-MMD') or arg == entry['file']:
                    continue
                out.append(arg)
            return out
    raise LookupError(f'{build}/compile_commands.json compiles no {source_end}: configure the '
                      'build first')
