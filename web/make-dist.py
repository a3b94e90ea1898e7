#!/usr/bin/env python3
"""Makes the web app's dist folder: what the page needs and nothing else.

    make-dist.py --out DIR --page FILE... --icons PNG... --build quarn.js quarn.wasm quarn.data

Copies the page's files and the build's outputs into DIR (icons under DIR/icons/), writes
quarn-files.json (the build's version and every file's size and SHA-256, which the page's
loader checks its downloads against and the service worker caches), puts that list into the
service worker, whose bytes change with every build so browsers install the new one, and
writes a gzip copy (and a brotli one where Debian's python3-brotli is installed) beside every
file that compresses, for the server to send to browsers that take them.
"""
import argparse
import gzip
import hashlib
import json
import os
import shutil
import sys

try:
    import brotli
except ImportError:  # the server then sends gzip only
    brotli = None

# What is worth compressing: text and the wasm and data (the PNG icons are compressed already).
COMPRESSIBLE = ('.html', '.js', '.json', '.webmanifest', '.wasm', '.data')
# Where the service worker's source holds the build's file list.
BUILD_MARK = '/*@BUILD@*/ undefined'
# Files the page needs from the network before the game runs: the loader checks these.
GAME_FILES = ('quarn.js', 'quarn.wasm', 'quarn.data')


def fail(text):
    print(f'make-dist: {text}', file=sys.stderr)
    sys.exit(1)


def sha256(path):
    digest = hashlib.sha256()
    with open(path, 'rb') as f:
        for block in iter(lambda: f.read(1 << 20), b''):
            digest.update(block)
    return digest.hexdigest()


def copy_into(out, sources, sub=''):
    names = []
    for source in sources:
        if not os.path.isfile(source):
            fail(f"'{source}' is missing")
        name = os.path.join(sub, os.path.basename(source)) if sub else os.path.basename(source)
        os.makedirs(os.path.dirname(os.path.join(out, name)) or out, exist_ok=True)
        shutil.copyfile(source, os.path.join(out, name))
        names.append(name.replace(os.sep, '/'))
    return names


def compress(path):
    """Writes path.gz and path.br where they come out smaller; removes stale ones."""
    with open(path, 'rb') as f:
        raw = f.read()
    packed = {'.gz': gzip.compress(raw, compresslevel=9, mtime=0)}
    if brotli is not None:
        # Quality 11 takes long on megabytes for a few percent; 9 is nearly as small.
        packed['.br'] = brotli.compress(raw, quality=11 if len(raw) < (1 << 20) else 9)
    for suffix in ('.gz', '.br'):
        target = path + suffix
        if suffix in packed and len(packed[suffix]) < len(raw):
            with open(target, 'wb') as f:
                f.write(packed[suffix])
        elif os.path.exists(target):
            os.remove(target)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--out', required=True)
    parser.add_argument('--page', nargs='+', required=True)
    parser.add_argument('--icons', nargs='*', default=[])
    parser.add_argument('--build', nargs='+', required=True)
    args = parser.parse_args()

    out = args.out
    if os.path.isdir(out):
        shutil.rmtree(out)  # nothing of an older build may linger to be served
    os.makedirs(out)
    names = copy_into(out, args.page) + copy_into(out, args.icons, 'icons') + copy_into(out, args.build)
    for needed in GAME_FILES + ('quarn.html', 'quarn-sw.js'):
        if needed not in names:
            fail(f"'{needed}' is not among the files given")

    files = {name: {'size': os.path.getsize(os.path.join(out, name)), 'sha256': sha256(os.path.join(out, name))}
             for name in sorted(names) if name != 'quarn-sw.js'}
    # The version names the build by what it serves, so an unchanged build keeps its caches.
    version = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    listing = {'version': version, 'game': list(GAME_FILES), 'files': files}
    with open(os.path.join(out, 'quarn-files.json'), 'w') as f:
        json.dump(listing, f, indent=1, sort_keys=True)
        f.write('\n')

    worker = os.path.join(out, 'quarn-sw.js')
    with open(worker) as f:
        source = f.read()
    if source.count(BUILD_MARK) != 1:
        fail(f"quarn-sw.js must hold {BUILD_MARK} once, where the build's file list goes")
    cached = ['./'] + sorted(files) + ['quarn-files.json']
    source = source.replace(BUILD_MARK, json.dumps({'version': version, 'files': cached}))
    with open(worker, 'w') as f:
        f.write(source)

    for name in names + ['quarn-files.json']:
        if name.endswith(COMPRESSIBLE):
            compress(os.path.join(out, name))
    total = sum(v['size'] for v in files.values())
    print(f'make-dist: {len(files) + 2} files, {total / 1e6:.2f} MB, version {version}'
          + ('' if brotli else ' (no brotli: python3-brotli is not installed)'))


if __name__ == '__main__':
    main()
