#!/usr/bin/env python3
"""Writes every character the game's texts can show to a file: those of the content files (JSON
and text) under a resource folder, with the upper and lower case of each letter and each capital
without its accents (buttons show their labels in capitals, and Greek capitals drop their accents),
and the Turkish dotted and dotless i. The page has no text input, so the fonts need no other."""
import pathlib
import sys
import unicodedata


def forms(c: str) -> set:
    found = {c, c.upper(), c.lower()}
    bare = ''.join(m for m in unicodedata.normalize('NFD', c) if not unicodedata.combining(m))
    if len(bare) == 1:
        found |= {bare, bare.upper()}
    return {f for f in found if len(f) == 1}


def main(resources: str, out: str) -> None:
    chars = set('İı')
    for path in pathlib.Path(resources).rglob('*'):
        if path.suffix in ('.json', '.txt') and path.is_file():
            for c in set(path.read_text(encoding='utf-8')):
                chars |= forms(c)
    # The no-break spaces are not printable to Python, but French sets one before its colons.
    text = ''.join(sorted(c for c in chars if c.isprintable() or unicodedata.category(c) == 'Zs'))
    pathlib.Path(out).write_text(text + '\n', encoding='utf-8')


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
