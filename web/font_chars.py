#!/usr/bin/env python3
"""Writes every character of the content files (JSON and text) under a resource folder to a file:
the characters the page's fonts must keep beyond the alphabets of its languages."""
import pathlib
import sys


def main(resources: str, out: str) -> None:
    chars = set()
    for path in pathlib.Path(resources).rglob('*'):
        if path.suffix in ('.json', '.txt') and path.is_file():
            chars.update(path.read_text(encoding='utf-8'))
    text = ''.join(sorted(c for c in chars if c.isprintable()))
    pathlib.Path(out).write_text(text + '\n', encoding='utf-8')


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
