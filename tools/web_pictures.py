#!/usr/bin/env python3
"""Makes the page's copies of the game's pictures: palette pictures (pngquant) where the art keeps
its look with at most 256 colours, the original elsewhere.

    web_pictures.py RESOURCES OUT CACHE

Every PNG under RESOURCES is written to the same place under OUT. The art is flat colours and soft
edges, so most pictures fit a palette at pngquant's quality 90 or better and come out at about
two thirds of their size on the wire; a picture that does not reach that quality is kept as it is.
pngquant takes about a minute of processor time for all of them, so each result is kept in CACHE
under the hash of the picture and of the settings, and a build redoes only the pictures that changed.
"""
import concurrent.futures
import hashlib
import os
import pathlib
import shutil
import subprocess
import sys

# Quality 90-100 in pngquant's own measure: below 90 the original stays.
PNGQUANT = ['pngquant', '--quality=90-100', '--speed', '1', '--strip', '--force']


def cached(picture: pathlib.Path, cache: pathlib.Path) -> pathlib.Path:
    data = picture.read_bytes()
    key = hashlib.sha256(' '.join(PNGQUANT).encode() + b'\0' + data).hexdigest()[:32]
    result = cache / (key + '.png')
    if result.exists():
        return result
    made = cache / (key + '.new.png')
    run = subprocess.run(PNGQUANT + ['--output', str(made), str(picture)], capture_output=True)
    # 98 and 99: the palette would not be smaller, or not good enough.
    if run.returncode not in (0, 98, 99):
        sys.exit(f'web_pictures: pngquant failed on {picture}: {run.stderr.decode(errors="replace").strip()}')
    if run.returncode != 0 or made.stat().st_size >= len(data):
        made.write_bytes(data)
    os.replace(made, result)
    return result


def main(resources: str, out: str, cache: str) -> None:
    root, target, store = pathlib.Path(resources), pathlib.Path(out), pathlib.Path(cache)
    store.mkdir(parents=True, exist_ok=True)
    if target.exists():
        shutil.rmtree(target)
    pictures = sorted(root.rglob('*.png'))
    with concurrent.futures.ThreadPoolExecutor(max_workers=int(os.environ.get('JOBS') or os.cpu_count())) as pool:
        results = list(pool.map(lambda picture: cached(picture, store), pictures))
    for picture, result in zip(pictures, results):
        copy = target / picture.relative_to(root)
        copy.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(result, copy)


if __name__ == '__main__':
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
