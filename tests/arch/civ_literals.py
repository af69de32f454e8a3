#!/usr/bin/env python3
"""Finds the radio's command bytes spelt out in the code outside civ/.

usage: civ_literals.py SRC

Walks SRC (the program's sources) but its civ/ folder, which holds the radio's facts, and prints
one line per finding, "path:line: the literal", then exits 1 when there is any. A finding is a
string literal in the code (not in a comment) that is nothing but two or more hexadecimal byte
pairs separated by blanks, as ReplyHex spells a body ("1A 05 00 92", "03 FF"): such a text is a
command's bytes, which belong in a civ row and are read from it. A single pair ("1A") is left
alone: the scan edges and the banks have labels of that form.
"""
import os
import re
import sys

BYTES = re.compile(r'[0-9A-Fa-f]{2}(?: [0-9A-Fa-f]{2})+')
SOURCES = ('.cpp', '.h')
RAW = re.compile(r'(?:u8|u|U|L)?R"([^()\\ ]{0,16})\(')
CIV = 'civ'


def string_literals(text):
    """(line, content) of every string literal in C++ text, comments left out."""
    found = []
    i, line, n = 0, 1, len(text)
    while i < n:
        c = text[i]
        if c == '\n':
            line += 1
            i += 1
        elif text.startswith('//', i):
            end = text.find('\n', i)
            i = n if end < 0 else end
        elif text.startswith('/*', i):
            end = text.find('*/', i + 2)
            end = n if end < 0 else end + 2
            line += text.count('\n', i, end)
            i = end
        elif RAW.match(text, i) and not (i and (text[i - 1].isalnum() or text[i - 1] == '_')):
            m = RAW.match(text, i)
            close = ')' + m.group(1) + '"'
            end = text.find(close, m.end())
            end = n if end < 0 else end
            found.append((line, text[m.end():end]))
            line += text.count('\n', i, end)
            i = end + len(close)
        elif c == "'" and i and (text[i - 1].isalnum() or text[i - 1] == '_'):
            i += 1  # a digit separator (1'000) or the end of a prefix, no character literal
        elif c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            if c == '"':
                found.append((line, text[i + 1:j]))
            i = j + 1
        else:
            i += 1
    return found


def findings(src):
    out = []
    for folder, dirs, names in os.walk(src):
        if os.path.relpath(folder, src) == '.':
            dirs[:] = [d for d in dirs if d != CIV]
        dirs.sort()
        for name in sorted(names):
            if not name.endswith(SOURCES):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding='utf-8', errors='replace') as f:
                text = f.read()
            for line, content in string_literals(text):
                if BYTES.fullmatch(content):
                    out.append(f'{os.path.relpath(path, src)}:{line}: "{content}"')
    return out


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    found = findings(sys.argv[1])
    for f in found:
        print(f + ': command bytes outside civ/; take them from the command\'s civ row')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
