#!/usr/bin/env python3
"""Splits the page's resources into what the map's first frame reads, and the rest, which the page
fetches after the first frame.

    split_resources.py RESOURCES FONTS SOUNDS PICTURES FIRST LATER

RESOURCES is a desktop build's resource folder; its fonts are replaced by those in FONTS, its
sounds by those in SOUNDS and its pictures by those at the same place under PICTURES (the page's
own encodings). FIRST becomes a folder holding the first part,
which the game's loader packs; LATER.data and LATER.json the rest, as one blob and the index of the
files in it, in the order they are needed: {"size": bytes, "files": [[path, start, end], ...]}.

The rest is the chapters' pictures, the oblique fonts (a few labels; until they arrive the
regular face is slanted) and the sounds (none plays before the player's first touch), which are
most of the bytes; the first chapter's pictures come first,
then the others in the order of the story. Everything else is small and stays in the first part,
together with the two pictures of the first chapter that the map shows (a trace of the files the
desktop build opens for the map's first frame names them). A chapter's data.json stays too: a
chapter cannot open without it, while a picture that arrives later is shown then.
"""
import json
import pathlib
import shutil
import sys


def chapters(resources: pathlib.Path) -> list:
    story = json.loads((resources / 'levels.json').read_text(encoding='utf-8'))
    return [chapter['path'] for act in story['acts'] for chapter in act['chapters']]


MAP_SHOWS = ('wallpaper.png', '0002.png')


def later_rank(relative: pathlib.PurePosixPath, story: list):
    """Where the file comes in the later part, or None when it belongs to the first."""
    parts = relative.parts
    if parts[0] == 'Fonts' and 'Oblique' in relative.name:
        return (0, 0)
    # A page plays no sound before the player's first touch, and the map's clips come with the next
    # screen: 50 KB that no first frame needs.
    if parts[0] == 'Sounds':
        return (0, 1)
    if len(parts) != 3 or parts[0] != 'Levels' or relative.suffix != '.png':
        return None
    folder = '/'.join(parts[:2])
    if folder == story[0] and relative.name in MAP_SHOWS:
        return None
    return (1, story.index(folder) if folder in story else len(story))


def main(resources: str, fonts: str, sounds: str, pictures: str, first_dir: str, later_name: str) -> None:
    root = pathlib.Path(resources)
    story = chapters(root)
    out = pathlib.Path(first_dir)
    if out.exists():
        shutil.rmtree(out)
    files = {}
    for path in sorted(root.rglob('*')):
        relative = pathlib.PurePosixPath(path.relative_to(root).as_posix())
        if path.is_file() and relative.parts[0] not in ('Fonts', 'Sounds'):
            page_copy = pathlib.Path(pictures, relative)
            files[relative] = page_copy if relative.suffix == '.png' and page_copy.is_file() else path
    for folder, name in ((pathlib.Path(fonts), 'Fonts'), (pathlib.Path(sounds), 'Sounds')):
        for path in sorted(folder.iterdir()):
            files[pathlib.PurePosixPath(name, path.name)] = path

    later = sorted((rank, relative) for relative in files if (rank := later_rank(relative, story)) is not None)
    for relative, path in files.items():
        if later_rank(relative, story) is None:
            target = out / relative
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(path, target)
    index = []
    offset = 0
    with open(later_name + '.data', 'wb') as blob:
        for _, relative in later:
            data = files[relative].read_bytes()
            blob.write(data)
            index.append([relative.as_posix(), offset, offset + len(data)])
            offset += len(data)
    text = json.dumps({'size': offset, 'files': index}, separators=(',', ':'))
    pathlib.Path(later_name + '.json').write_text(text, encoding='utf-8')


if __name__ == '__main__':
    if len(sys.argv) != 7:
        sys.exit(__doc__)
    main(*sys.argv[1:])
