#!/usr/bin/env python3
"""Writes the art of every chapter of the story, generated from code.

    python3 tools/make_chapter_art.py RESOURCES OUT          # write the files
    python3 tools/make_chapter_art.py RESOURCES OUT --list   # only print their paths, relative to OUT

The chapters come from RESOURCES/levels.json, their looks from chapter_art/chapters.py, by folder
name. For a chapter at "Levels/<name>" it writes
OUT/art/Levels/<name>/: the wallpaper (540x960), the tiles 0000..2048 (128x128 diamonds for the
board on its corner, 0000 being the square emblem) and their square -preview versions (64x64),
and OUT/Levels/<name>/data.json with the chapter's background colour. (A chapter's card collection
shows its own tiles, so card sets need no art.)
The build rasterises the SVG files. Standard library only.
"""
import json
import os
import re
import sys

from chapter_art.chapters import CHAPTERS
from chapter_art.pictures import tile
from chapter_art.wallpapers import wallpaper

VALUES = [0, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048]


def sprite_name(value):
    return "%04d" % value


def look_of(path, kind):
    """The look of the folder "<kind>/<name>"; any other path ("..", a deeper folder) is refused."""
    match = re.fullmatch(kind + r"/([a-z0-9_-]+)", path)
    if not match:
        sys.exit("make_chapter_art: %r is not a %s/<name> folder" % (path, kind))
    if match.group(1) not in CHAPTERS:
        sys.exit("make_chapter_art: no look for %r in chapter_art/chapters.py" % path)
    return CHAPTERS[match.group(1)]


def chapter_files(ch):
    art = "art/Levels/" + ch["name"] + "/"
    files = {art + "wallpaper.svg": lambda: wallpaper(ch),
             "Levels/" + ch["name"] + "/data.json": lambda: json.dumps({"color": ch["color"].upper()}) + "\n"}
    for v in VALUES:
        files[art + sprite_name(v) + ".svg"] = lambda v=v: tile(ch, v, 128, diamond=True)
        files[art + sprite_name(v) + "-preview.svg"] = lambda v=v: tile(ch, v, 64, diamond=False)
    return files


def outputs(resources):
    """Every file to write, by its path relative to OUT, with the function that makes its text."""
    with open(os.path.join(resources, "levels.json"), encoding="utf-8") as f:
        story = json.load(f)
    files = {}
    for act in story["acts"]:
        for chapter in act["chapters"]:
            files.update(chapter_files(look_of(chapter["path"], "Levels")))
    return files


def main():
    if len(sys.argv) not in (3, 4) or (len(sys.argv) == 4 and sys.argv[3] != "--list"):
        sys.exit(__doc__)
    resources, out = sys.argv[1], sys.argv[2]
    files = outputs(resources)
    if len(sys.argv) == 4:
        print("\n".join(sorted(files)))
        return
    for rel, make in files.items():
        path = os.path.join(out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(make())


if __name__ == "__main__":
    main()
