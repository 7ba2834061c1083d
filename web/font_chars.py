#!/usr/bin/env python3
"""Writes every character the game's texts can show to a file: those of the content files (JSON
and text) under a resource folder, with the upper and lower case of each letter and each capital
without its accents (buttons show their labels in capitals, and Greek capitals drop their accents),
and the Turkish dotted and dotless i. The page has no text input, so the fonts need no other.

    font_chars.py RESOURCES CHARS        writes the characters to CHARS
    font_chars.py --check RESOURCES FONT fails naming those that FONT has no glyph for
"""
import pathlib
import re
import subprocess
import sys
import tempfile
import unicodedata


def forms(c: str) -> set:
    found = {c, c.upper(), c.lower()}
    bare = ''.join(m for m in unicodedata.normalize('NFD', c) if not unicodedata.combining(m))
    if len(bare) == 1:
        found |= {bare, bare.upper()}
    return {f for f in found if len(f) == 1}


def characters(resources: str) -> set:
    chars = set('İı')
    for path in pathlib.Path(resources).rglob('*'):
        if path.suffix in ('.json', '.txt') and path.is_file():
            for c in set(path.read_text(encoding='utf-8')):
                chars |= forms(c)
    # Every character but the line breaks and other controls: the no-break spaces too, which French
    # sets before its colons.
    return {c for c in chars if unicodedata.category(c) != 'Cc'}


def main(resources: str, out: str) -> None:
    pathlib.Path(out).write_text(''.join(sorted(characters(resources))) + '\n', encoding='utf-8')


def check(resources: str, font: str) -> None:
    """A character the subset lost would show as a box, and only in the language that uses it."""
    with tempfile.TemporaryDirectory() as folder:
        dump = pathlib.Path(folder, 'cmap.ttx')
        subprocess.run(['ttx', '-q', '-t', 'cmap', '-o', str(dump), font], check=True)
        codes = {int(code, 16) for code in re.findall(r'<map code="0x([0-9a-fA-F]+)"', dump.read_text(encoding='utf-8'))}
    missing = sorted(c for c in characters(resources) if ord(c) not in codes)
    if missing:
        sys.exit(f'{font} has no glyph for: ' + ' '.join(f'U+{ord(c):04X}' for c in missing))


if __name__ == '__main__':
    if len(sys.argv) == 4 and sys.argv[1] == '--check':
        check(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 3:
        main(sys.argv[1], sys.argv[2])
    else:
        sys.exit(__doc__)
