#!/usr/bin/env python3
"""Assembles the page folder a web server serves, from the game's emitted files and the page's own.

    assemble_page.py OUT EMITTED SOURCES ICONS SW_TEMPLATE

The game's files (EMITTED: tesselle.js, .wasm, .data, tesselle-more.data, .json) and page.js are
named after a hash of their content, so a host may cache them for good; page.js learns their names
and sizes, index.html the name of page.js. sw.js lists every file under a version made of them all.
Each file that compresses gets a brotli (.br) and a gzip (.gz) copy beside it, which the server
sends to a browser that accepts them. OUT is emptied first: old names would pile up.
"""
import concurrent.futures
import gzip
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys

GAME = ['tesselle.js', 'tesselle.wasm', 'tesselle.data', 'tesselle-more.data', 'tesselle-more.json']
ICONS = ['icon-192.png', 'icon-512.png', 'favicon.ico']
COMPRESSED = ('.html', '.js', '.wasm', '.data', '.json', '.webmanifest')
GAME_FILES_LINE = 'const GAME_FILES = {};  // @GAME_FILES@'


def hashed_name(name: str, data: bytes) -> str:
    stem, dot, ext = name.rpartition('.')
    return f'{stem}.{hashlib.sha256(data).hexdigest()[:16]}.{ext}'


def replace_once(text: str, old: str, new: str, where: str) -> str:
    if text.count(old) != 1:
        sys.exit(f'assemble_page: {where} must hold {old!r} once')
    return text.replace(old, new)


def compress(path: pathlib.Path) -> None:
    data = path.read_bytes()
    packed = gzip.compress(data, 9, mtime=0)
    if len(packed) < 0.95 * len(data):
        path.with_name(path.name + '.gz').write_bytes(packed)
        subprocess.run(['brotli', '-q', '11', '-f', '-o', str(path) + '.br', str(path)], check=True)


def main(out: str, emitted: str, sources: str, icons: str, template: str) -> None:
    out_dir, emitted_dir, source_dir = pathlib.Path(out), pathlib.Path(emitted), pathlib.Path(sources)
    if out_dir.exists():
        shutil.rmtree(out_dir)
    out_dir.mkdir(parents=True)
    written = {}

    def write(name: str, data: bytes) -> None:
        (out_dir / name).write_bytes(data)
        written[name] = data

    game_files = {}
    for name in GAME:
        data = (emitted_dir / name).read_bytes()
        url = hashed_name(name, data)
        write(url, data)
        game_files[name] = {'url': url, 'size': len(data)}
    page_js = (source_dir / 'page.js').read_text(encoding='utf-8')
    page_js = replace_once(page_js, GAME_FILES_LINE, 'const GAME_FILES = ' + json.dumps(game_files) + ';',
                           'page.js').encode('utf-8')
    page_url = hashed_name('page.js', page_js)
    write(page_url, page_js)
    html = (source_dir / 'index.html').read_text(encoding='utf-8')
    write('index.html', replace_once(html, 'src="page.js"', f'src="{page_url}"', 'index.html').encode('utf-8'))
    write('manifest.webmanifest', (source_dir / 'manifest.webmanifest').read_bytes())
    for name in ICONS:
        write(name, (pathlib.Path(icons) / name).read_bytes())

    version = hashlib.sha256(b''.join(hashlib.sha256(written[n]).digest() for n in sorted(written))).hexdigest()[:16]
    cached = ['./'] + sorted(n for n in written if n != 'index.html')
    sw = pathlib.Path(template).read_text(encoding='utf-8')
    sw = replace_once(sw, '@PAGE_VERSION@', version, 'sw.js.in')
    sw = replace_once(sw, '@PAGE_FILES_JSON@', json.dumps(cached), 'sw.js.in')
    write('sw.js', sw.encode('utf-8'))

    with concurrent.futures.ThreadPoolExecutor() as pool:
        list(pool.map(compress, [out_dir / n for n in written if n.endswith(COMPRESSED)]))


if __name__ == '__main__':
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    main(*sys.argv[1:])
