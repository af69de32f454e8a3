#!/usr/bin/env python3
"""Finds the radio's command bytes spelt out outside civ/ in four spellings, and in no other.

usage: civ_literals.py SRC BODIES

Walks SRC (the program's sources) but its civ/ folder, which holds the radio's facts, and prints
one line per finding, "path:line: what: the literal", then exits 1 when there is any. BODIES lists
the bodies of the command table's rows, one a line ("1A 05 00 92"), as tests/civ_command_bodies
prints them from the built table; only bodies of two bytes or more are looked for. Outside
comments, a finding is exactly one of:
- a text of hex pairs: a string literal (plain, prefixed or raw) that is nothing but two or more
  pairs of hexadecimal digits each separated by one blank ("1A 05 00 92", "03 FF"), whatever its
  bytes. A single pair ("1A") is left alone: the scan edges and the banks have labels of that form;
- a hex string: a string literal that is nothing but two or more pairs of hexadecimal digits
  without blanks ("1A050092"), whose bytes hold a body;
- escaped bytes: a string literal (plain or prefixed, not raw) with a hexadecimal or octal escape
  ("\\x1A\\x05", "\\x001A", "\\032\\005", delimited: "\\x{1A}", "\\o{32}") or a universal
  character name ("\\u0014\\u000a", "\\U00000014", "\\u{14}", "\\N{DEVICE CONTROL FOUR}"), whose
  units, every escape decoded as the compiler reads it, hold a body: in a plain or u8 literal its
  bytes (a name's character in UTF-8, so "\\u0014\\u000a" is the bytes 14 0A), in a u, U or L
  literal one unit a character or escape;
- a brace list of bytes: {...} holding no brace or semicolon, of two or more elements (split at
  the commas outside brackets and template arguments), each a number from 0 to 255 (decimal,
  0x hexadecimal, 0b binary or 0 octal, read as the compiler reads it: 0222 is 0x92; with or
  without a suffix: u, l, ll, z, uz...) or a character literal (prefixed or not, any escape:
  u8'\x14', L'\x1A', '\u0014'),
  each maybe inside casts (static_cast, reinterpret_cast, const_cast or std::bit_cast<T>(...),
  T(...), T{...}, (T)..., so std::byte{0x1A}; T any type's name, its template arguments nested to
  any depth: static_cast<std::array<std::uint8_t, 1>::value_type>(0x1A)) or parentheses, one at
  least in hexadecimal, binary or a character, whose bytes hold a body ({0x1A, 0x05, 0x00,
  char(0x92)}, {0x1A, 05, 00, 0222}, {0x16, 0b00010010}, {0x16uz, 0x12uz}).
The text is read as the compiler reads it: line splices (a backslash ending a line) joined first,
in a literal, a list or a comment alike (a raw string's too, which the compiler keeps whole), and
a quote inside a character literal ('"') or a number (1'000) starts nothing.
"Hold a body" is: the body's bytes appear among the literal's in a row. Any other spelling passes,
among them pairs with another separator ("1A:05:00:92", "1A-05"), bytes put one by one
(append(static_cast<char>(0x1A))), several bytes in one number (0x1A050092u), a list of decimals
or octals alone, a body split over two literals, a value named (a constant, a macro: the text is
read before the preprocessor, not after) or computed (0x10 + 0x0A).
"""
import os
import re
import sys
import unicodedata

BYTES = re.compile(r'[0-9A-Fa-f]{2}(?: [0-9A-Fa-f]{2})+')
SOURCES = ('.cpp', '.h', '.hpp', '.cc', '.cxx', '.hxx', '.hh', '.c', '.inl', '.ipp', '.inc', '.tcc',
           '.def', '.ixx', '.cppm')
RAW = re.compile(r'(?:u8|u|U|L)?R"([^()\\ ]{0,16})\(')
CIV = 'civ'


SPLICE = re.compile(r'\\[ \t]*\r?\n')


def spliced(text):
    """The text with every line splice (a backslash ending a line) joined, as the compiler joins
    them before it reads a token, and the line of the text each of its characters stands on (one
    more entry, for its end)."""
    out, lines = [], []
    line, at = 1, 0
    for m in SPLICE.finditer(text):
        for c in text[at:m.start()]:
            out.append(c)
            lines.append(line)
            line += c == '\n'
        line += 1
        at = m.end()
    for c in text[at:]:
        out.append(c)
        lines.append(line)
        line += c == '\n'
    lines.append(line)
    return ''.join(out), lines


PREFIXES = ('u8', 'u', 'U', 'L')


def _word_before(code, i):
    """The identifier or number that ends right before i ('' when none)."""
    j = i
    while j and (code[j - 1].isalnum() or code[j - 1] in "_.'"):
        j -= 1
    return code[j:i].lstrip("'.")


def tokens(code):
    """(kind, start, end, content, prefix) of every comment ('comment'), string literal
    ('string': plain, prefixed or raw) and character literal ('char', prefixed or not) of C++ code
    whose splices are joined, in order; prefix is the literal's encoding prefix with an R after it
    for a raw string ('', 'u8', 'L', 'uR'...). A quote inside a number (1'000) is a digit
    separator."""
    found = []
    i, n = 0, len(code)
    while i < n:
        c = code[i]
        if code.startswith('//', i):
            end = code.find('\n', i)
            end = n if end < 0 else end
            found.append(('comment', i, end, code[i:end], ''))
            i = end
        elif code.startswith('/*', i):
            end = code.find('*/', i + 2)
            end = n if end < 0 else end + 2
            found.append(('comment', i, end, code[i:end], ''))
            i = end
        elif RAW.match(code, i) and not (i and (code[i - 1].isalnum() or code[i - 1] == '_')):
            m = RAW.match(code, i)
            close = ')' + m.group(1) + '"'
            end = code.find(close, m.end())
            end = n if end < 0 else end
            found.append(('string', i, end + len(close), code[m.end():end],
                          code[i:code.index('"', i)]))
            i = end + len(close)
        elif c == "'" and _word_before(code, i)[:1].isdigit():
            i += 1
        elif c == '"' or c == "'":
            j = i + 1
            while j < n and code[j] != c and code[j] != '\n':
                j += 2 if code[j] == '\\' else 1
            end = j + 1 if j < n and code[j] == c else j
            # A prefix (u8'\x14', L"...") is part of the literal.
            prefix = _word_before(code, i)
            start = i - len(prefix) if prefix in PREFIXES else i
            found.append(('string' if c == '"' else 'char', start, end, code[i + 1:j],
                          prefix if prefix in PREFIXES else ''))
            i = end
        else:
            i += 1
    return found


def string_literals(text):
    """(line, content, prefix) of every string literal in C++ text, comments left out."""
    code, lines = spliced(text)
    return [(lines[start], content, prefix) for kind, start, _, content, prefix in tokens(code)
            if kind == 'string']


HEX_RUN = re.compile(r'(?:[0-9A-Fa-f]{2}){2,}')
# An escape: delimited ones first (\\x{14}, \\o{24}, \\u{14}, \\N{NAME}); a hexadecimal escape takes
# every hexadecimal digit after it, an octal one three digits at most.
ESCAPE = re.compile(
    r'\\([xouN]\{[^}\n]*\}|u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|x[0-9A-Fa-f]+|[0-7]{1,3}|.)', re.S)
# An escape that stands for a number the literal holds, or a universal character name.
NUMBER_ESCAPE = re.compile(r'\\(?:x[0-9A-Fa-f{]|[0-7]|o\{|u[0-9A-Fa-f{]|U[0-9A-Fa-f]|N\{)')
WIDE_PREFIXES = ('u', 'U', 'L')
SIMPLE_ESCAPES = {'n': 10, 't': 9, 'r': 13, '0': 0, 'a': 7, 'b': 8, 'f': 12, 'v': 11,
                  '\\': 92, '"': 34, "'": 39, '?': 63}
BRACES = re.compile(r'\{([^{};]*)\}')
NAMED_CAST = re.compile(r'(?:(?:::)?\s*std\s*::\s*)?(?:static_cast|reinterpret_cast|const_cast|'
                        r'bit_cast)\s*(?=<)')
TYPE_WORD = re.compile(r'\s*(?:::\s*)?[A-Za-z_]\w*')
CLOSING = {'(': ')', '[': ']', '{': '}', '<': '>'}


def _closed(text, i):
    """The index past the bracket that closes the one at text[i], brackets of every kind
    nested; None when it does not close."""
    stack = []
    for j in range(i, len(text)):
        c = text[j]
        if c in CLOSING:
            stack.append(CLOSING[c])
        elif stack and c == stack[-1]:
            stack.pop()
            if not stack:
                return j + 1
        elif c in ')]}>':
            return None
    return None


def _type_end(text, i=0):
    """The index past a type's name at text[i:] (words, "::", template arguments nested to any
    depth: unsigned char, std::array<std::uint8_t, 1>::value_type), or None."""
    end = None
    while True:
        m = TYPE_WORD.match(text, i if end is None else end)
        if not m:
            return end
        end = m.end()
        at = end
        while at < len(text) and text[at].isspace():
            at += 1
        if at < len(text) and text[at] == '<':
            closed = _closed(text, at)
            if closed is None:
                return None
            end = closed


def _enclosed(text):
    """What the parentheses enclosing the whole text hold, or None."""
    text = text.strip()
    if text.startswith('(') and _closed(text, 0) == len(text):
        return text[1:-1]
    return None


def _uncast(e):
    """The operand of a cast that is the whole element, or None: a named cast
    (static_cast<T>(x), std::bit_cast), a functional one (T(x), T{x} written T(x) by blanked())
    or C's ((T)x, (T)(x)), T any type's name."""
    m = NAMED_CAST.match(e)
    if m:
        closed = _closed(e, m.end())
        return None if closed is None else _enclosed(e[closed:])
    end = _type_end(e)
    if end is not None:
        return _enclosed(e[end:])
    inside = _enclosed(e[:_closed(e, 0) or 0]) if e.startswith('(') else None
    if inside is not None and _type_end(inside) == len(inside.rstrip()):
        return e[_closed(e, 0):]
    return None


def top_level(text):
    """The elements of a list: text split at the commas outside brackets (template arguments
    too, a '<' after a name)."""
    out, depth, at = [], [], 0
    for j, c in enumerate(text):
        if c in '([{' or (c == '<' and _word_before(text, j)):
            depth.append(CLOSING[c])
        elif depth and c == depth[-1]:
            depth.pop()
        elif c == ',' and not depth:
            out.append(text[at:j])
            at = j + 1
    out.append(text[at:])
    return out


# A unit no command byte is: what an escape the compiler would refuse stands for.
NO_BYTE = '\uffff'


def _escape_value(escape):
    """(value, whether it is a character's code point, not a number) of an escape's text after
    its backslash; None for one the compiler would refuse."""
    kind, inner = escape[0], escape[2:-1]
    try:
        if escape.startswith(('x{', 'o{', 'u{', 'N{')):
            if kind == 'N':
                return ord(unicodedata.lookup(inner)), True
            return int(inner, 8 if kind == 'o' else 16), kind == 'u'
        if kind == 'x':
            return int(escape[1:], 16), False
        if kind in 'uU' and len(escape) > 1:
            return int(escape[1:], 16), True
    except (ValueError, KeyError):
        return None
    if kind in '01234567':
        return int(escape, 8), False
    return SIMPLE_ESCAPES.get(escape, ord(kind)), True


def decoded(content, prefix=''):
    """The units of a literal's content as the compiler reads them, each a character of the text
    returned (chr(unit)): in a plain or u8 literal its bytes, a character or a universal
    character name (\\u0014, \\U00000014, \\u{14}, \\N{...}) the bytes of its UTF-8 encoding, a
    hexadecimal or octal escape (\\x14, \\x0014, \\x{14}, \\024, \\o{24}) one byte; in a u, U or L
    literal one unit a character or escape, whatever its value."""
    wide = prefix.rstrip('R') in WIDE_PREFIXES
    out = []
    i = 0
    while i < len(content):
        m = ESCAPE.match(content, i)
        if m:
            value = _escape_value(m.group(1))
            i = m.end()
        else:
            value = (ord(content[i]), True)
            i += 1
        if value is None or value[0] > 0x10FFFF:
            out.append(NO_BYTE)
        elif wide:
            out.append(chr(value[0]))
        elif value[1]:
            out.append(chr(value[0]).encode('utf-8', 'surrogatepass').decode('latin-1'))
        else:
            out.append(chr(value[0] & 0xFF))
    return ''.join(out)


def escaped_bytes(content, prefix=''):
    """The units of a literal's content with its escapes decoded (decoded()), or None when it has
    no escape of a number or a universal character name (plain text, or a raw string, which has
    no escapes)."""
    if 'R' in prefix or not NUMBER_ESCAPE.search(content):
        return None
    return decoded(content, prefix)


# An integer literal's suffix: u or U with l, L, ll, LL, z or Z (either first), or one alone.
INTEGER_SUFFIX = re.compile(r'(?:[uU](?:ll|LL|[lLzZ])?|(?:ll|LL|[lLzZ])[uU]?)$')


def element_byte(element):
    """(value, written as hex or a character) of one element of a brace list, or None."""
    e = element.strip()
    while True:
        inner = _uncast(e)
        if inner is None:
            inner = _enclosed(e)
        if inner is None:
            break
        e = inner.strip()
    e = INTEGER_SUFFIX.sub('', e.replace("'", ''))
    if re.fullmatch(r'0[xX][0-9A-Fa-f]+', e):
        value, marked = int(e, 16), True
    elif re.fullmatch(r'0[bB][01]+', e):
        value, marked = int(e[2:], 2), True
    elif re.fullmatch(r'0[0-7]+', e):
        value, marked = int(e, 8), False
    elif re.fullmatch(r'0|[1-9][0-9]*', e):
        value, marked = int(e, 10), False
    elif re.fullmatch(r'#[0-9A-F]{2}', e):
        value, marked = int(e[1:], 16), True
    else:
        return None
    return (value, marked) if 0 <= value <= 0xFF else None


# A functional cast with braces: a name, or a template's closing '>', then {one value}.
FUNCTIONAL_BRACES = re.compile(r'([\w>]\s*)\{([^{};,]*)\}')


def blanked(code):
    """Code (splices joined) with its comments and string literals blanked and each character
    literal written "#HH" (its one byte in hex; "#??" for any other) padded to its length, so that
    no quote of either is taken for the start of another; and every functional cast written with
    braces (std::byte{0x1A}, quint8{26}) written with parentheses, as a cast. Lengths and lines
    are kept."""
    out = list(code)
    for kind, start, end, content, prefix in tokens(code):
        if kind == 'char':
            value = decoded(content, prefix)
            shown = f'#{ord(value):02X}' if len(value) == 1 and ord(value) <= 0xFF else '#??'
            fill = shown.ljust(end - start) if len(shown) <= end - start else ' ' * (end - start)
        else:
            fill = ''.join('\n' if ch == '\n' else ' ' for ch in code[start:end])
        out[start:end] = fill
    text = ''.join(out)
    while True:
        cast = FUNCTIONAL_BRACES.sub(lambda m: f'{m.group(1)}({m.group(2)})', text)
        if cast == text:
            return text
        text = cast


def holds_body(data, bodies):
    """Whether the units of data (a text of chr(unit)) hold one of the bodies in a row."""
    return any(body.decode('latin-1') in data for body in bodies)


def findings(src, bodies):
    out = []
    for folder, dirs, names in os.walk(src):
        if os.path.relpath(folder, src) == '.':
            dirs[:] = [d for d in dirs if d != CIV]
        dirs.sort()
        for name in sorted(names):
            if not name.endswith(SOURCES):
                continue
            path = os.path.join(folder, name)
            shown = os.path.relpath(path, src)
            with open(path, encoding='utf-8', errors='replace') as f:
                text = f.read()
            for line, content, prefix in string_literals(text):
                if BYTES.fullmatch(content):
                    out.append(f'{shown}:{line}: a text of hex pairs: "{content}"')
                    continue
                data, what = escaped_bytes(content, prefix), 'escaped bytes'
                if data is None and HEX_RUN.fullmatch(content):
                    data, what = bytes.fromhex(content).decode('latin-1'), 'a hex string'
                if data is not None and holds_body(data, bodies):
                    out.append(f'{shown}:{line}: {what} holding {body_named(data, bodies)}: '
                               f'"{content}"')
            joined, lines = spliced(text)
            code = blanked(joined)
            for m in BRACES.finditer(code):
                elements = [e for e in top_level(m.group(1)) if e.strip()]
                values = [element_byte(e) for e in elements]
                if len(values) < 2 or None in values or not any(v[1] for v in values):
                    continue
                data = ''.join(chr(v[0]) for v in values)
                if holds_body(data, bodies):
                    line = lines[m.start()]
                    # The list as written: blanked() keeps every character's place.
                    shown_list = ' '.join(joined[m.start():m.end()].split())
                    out.append(f'{shown}:{line}: a brace list of bytes holding '
                               f'{body_named(data, bodies)}: {shown_list}')
    return out


def body_named(data, bodies):
    longest = max((body for body in bodies if body.decode('latin-1') in data), key=len)
    return longest.hex(' ').upper()


def read_bodies(path):
    bodies = set()
    with open(path, encoding='utf-8') as f:
        for line in f:
            if line.strip():
                body = bytes.fromhex(line.strip())
                if len(body) >= 2:
                    bodies.add(body)
    return bodies


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    bodies = read_bodies(sys.argv[2])
    if not bodies:
        print(f'{sys.argv[2]}: no command bodies of two bytes or more')
        return 2
    found = findings(sys.argv[1], bodies)
    for f in found:
        print(f + ': command bytes outside civ/; take them from the command\'s civ row')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
