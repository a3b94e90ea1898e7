#!/usr/bin/env python3
"""Serves the web app's dist folder on this machine, as a real host would.

    serve.py DIST [--port N] [--bind ADDR]

Only files inside DIST are served (no listing, no hidden files, nothing above it). A browser
that takes brotli or gzip gets the precompressed copy beside the file. Every answer carries a
validator (ETag): the page, the game and its list are revalidated on every load, cheaply, with
a "not modified" answer while the build is unchanged; the icons may be kept for a week.
Prints "serving http://ADDR:PORT/quarn.html" once it listens (port 0 takes a free one).
"""
import argparse
import email.utils
import http.server
import os
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
}
# The best first: what the browser takes and the folder has a copy of.
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))
# Files that never change under their name may be kept; the rest is asked for again each load.
KEPT = {'.png': 'public, max-age=604800'}
REVALIDATED = 'no-cache'


class DistHandler(http.server.BaseHTTPRequestHandler):
    root = '.'
    server_version = 'QuarnServe'
    protocol_version = 'HTTP/1.1'

    def log_message(self, format, *args):  # quiet: the page's own console tells more
        pass

    def resolve(self):
        """The file asked for under the root, or None."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path in ('', '/'):
            path = '/quarn.html'
        parts = [p for p in path.split('/') if p]
        if not parts or any(p.startswith('.') or p == '..' for p in parts):
            return None
        name = os.path.join(self.root, *parts)
        if os.path.splitext(name)[1] not in TYPES or not os.path.isfile(name):
            return None  # compressed copies are served only in place of their file
        real = os.path.realpath(name)
        return real if real.startswith(os.path.realpath(self.root) + os.sep) else None

    def pick_encoding(self, name):
        accepted = {token.split(';')[0].strip().lower()
                    for token in self.headers.get('Accept-Encoding', '').split(',')}
        for encoding, suffix in ENCODINGS:
            if encoding in accepted and os.path.isfile(name + suffix):
                return encoding, name + suffix
        return None, name

    def answer(self, body):
        name = self.resolve()
        if name is None:
            self.send_error(404, 'Not Found')
            return
        encoding, sent = self.pick_encoding(name)
        info = os.stat(sent)
        etag = '"%x-%x%s"' % (info.st_size, info.st_mtime_ns, '-' + encoding if encoding else '')
        extension = os.path.splitext(name)[1]
        headers = {
            'Content-Type': TYPES[extension],
            'Cache-Control': KEPT.get(extension, REVALIDATED),
            'ETag': etag,
            'Last-Modified': email.utils.formatdate(info.st_mtime, usegmt=True),
            'Vary': 'Accept-Encoding',
            'X-Content-Type-Options': 'nosniff',
        }
        if encoding:
            headers['Content-Encoding'] = encoding
        wanted = [t.strip() for t in self.headers.get('If-None-Match', '').split(',')]
        if etag in wanted or '*' in wanted:
            self.send_response(304)
            for key in ('Cache-Control', 'ETag', 'Vary'):
                self.send_header(key, headers[key])
            self.send_header('Content-Length', '0')
            self.end_headers()
            return
        self.send_response(200)
        for key, value in headers.items():
            self.send_header(key, value)
        self.send_header('Content-Length', str(info.st_size))
        self.end_headers()
        if body:
            with open(sent, 'rb') as f:
                while True:
                    block = f.read(1 << 16)
                    if not block:
                        break
                    self.wfile.write(block)

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)


class DistServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that drops a download half way (a page closed, a retry) is no fault here.
        if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('dist')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--bind', default='127.0.0.1')
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dist, 'quarn.html')):
        sys.exit(f"serve: '{args.dist}' holds no quarn.html (build it with scripts/web.sh --build-only)")
    DistHandler.root = args.dist
    server = DistServer((args.bind, args.port), DistHandler)
    host, port = server.server_address[:2]
    print(f'serving http://{host}:{port}/quarn.html', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
