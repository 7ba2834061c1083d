#!/usr/bin/env python3
"""Serves the built page as a static host should: each file's pre-compressed copy (NAME.br, NAME.gz)
when the browser accepts it, with its Content-Encoding and the real file's Content-Type, files
whose names carry a hash of their content cached for a year, everything else revalidated.

    python3 scripts/serve.py DIR [--port N] [--bind ADDRESS]

Prints "serving http://ADDRESS:PORT/" once it listens (port 0 picks a free one).
"""
import argparse
import email.utils
import http.server
import mimetypes
import os
import re
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',  # what WebAssembly.instantiateStreaming insists on
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.ico': 'image/png',  # the build writes favicon.ico as a PNG
    '.svg': 'image/svg+xml',
}
# "tesselle.0123456789abcdef.wasm": the build names these after their content.
HASHED = re.compile(r'\.[0-9a-f]{16}\.[a-z]+$')
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


class Handler(http.server.BaseHTTPRequestHandler):
    root = '.'
    protocol_version = 'HTTP/1.1'

    def log_message(self, format, *args):  # quiet: a page load is dozens of lines
        pass

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def local_path(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith('/'):
            path += 'index.html'
        parts = [p for p in path.split('/') if p]
        if any(p in ('.', '..') or '\\' in p or '\0' in p for p in parts):
            return None
        full = os.path.join(self.root, *parts)
        return full if os.path.isfile(full) else None

    def answer(self, body):
        path = self.local_path()
        if path is None:
            self.send_error(404)
            return
        accepted = {e.split(';')[0].strip() for e in self.headers.get('Accept-Encoding', '').split(',')}
        sent, encoding = path, None
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                sent, encoding = path + suffix, name
                break
        stat = os.stat(sent)
        etag = '"%x-%x%s"' % (int(stat.st_mtime_ns), stat.st_size, '-' + encoding if encoding else '')
        if self.headers.get('If-None-Match') == etag:
            self.send_response(304)
            self.common_headers(path, etag)
            self.send_header('Content-Length', '0')
            self.end_headers()
            return
        self.send_response(200)
        self.common_headers(path, etag)
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Content-Length', str(stat.st_size))
        self.send_header('Last-Modified', email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.end_headers()
        if body:
            with open(sent, 'rb') as f:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)

    def common_headers(self, path, etag):
        ext = os.path.splitext(path)[1]
        self.send_header('Content-Type', TYPES.get(ext) or mimetypes.guess_type(path)[0] or 'application/octet-stream')
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('ETag', etag)
        self.send_header('X-Content-Type-Options', 'nosniff')
        if HASHED.search(os.path.basename(path)):
            self.send_header('Cache-Control', 'public, max-age=31536000, immutable')
        else:
            self.send_header('Cache-Control', 'no-cache')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('dir')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--bind', default='127.0.0.1')
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, 'index.html')):
        sys.exit(f'serve.py: no index.html in {args.dir}')
    Handler.root = os.path.abspath(args.dir)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), Handler)
    print(f'serving http://{args.bind}:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
