#!/usr/bin/env python3
"""Writes a content file without the whitespace between its tokens: the game parses every scene,
template and table when it opens them, and the indentation of a scene is half its parsing time.

  minify_json.py IN OUT

The values are kept exactly (numbers are written back as they read); a key given twice, or a
number JSON does not allow (NaN, Infinity), stops the build naming the file."""
import json
import sys


def refuse(message):
    sys.exit(f"{sys.argv[1]}: {message}")


def unique_keys(pairs):
    keys = [key for key, _ in pairs]
    for key in keys:
        if keys.count(key) > 1:
            refuse(f'the key "{key}" is given twice in one object')
    return dict(pairs)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        try:
            content = json.load(f, object_pairs_hook=unique_keys,
                                parse_constant=lambda name: refuse(f"{name} is not a JSON number"))
        except json.JSONDecodeError as e:
            refuse(f"malformed JSON: {e}")
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(json.dumps(content, ensure_ascii=False, separators=(",", ":")) + "\n")


main()
