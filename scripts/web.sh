#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly, WebGL 2) and serves the app on 127.0.0.1.
# Usage: scripts/web.sh [--build-only] [--port N]
# What is served is build-web/dist/ alone: the page, its loader, service worker, manifest and
# icons, and the game, each with a gzip and a brotli copy (web/serve.py picks one per browser).
# Installs what is missing first: Debian's emscripten and chromium, the web builds of SDL2,
# libcrypto and pugixml (scripts/web-libs.sh, cached under ~/.cache/quarn-web/), and npm's
# acorn for emcc's optimiser (under build-web/node/).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$(pwd)
serve=1
port=${QUARN_WEB_PORT:-8080}
while [ $# -gt 0 ]; do
    case "$1" in
    --build-only) serve=0 ;;
    --port)
        port=${2:?--port needs a number}
        shift
        ;;
    *)
        echo "web.sh: unknown argument '$1' (use --build-only or --port N)" >&2
        exit 2
        ;;
    esac
    shift
done

bash scripts/install-deps.sh web
# Node and npm from Debian, unless the machine has its own already.
if ! command -v npm >/dev/null 2>&1; then
    QUARN_EXTRA_PACKAGES="nodejs npm" bash scripts/install-deps.sh web
fi
prefixes=$(bash scripts/web-libs.sh | paste -sd ';')

# The assets are packed by the desktop build's tool.
if [ ! -x build/quarn-pack ] || [ ! -d build/fonts ]; then
    cmake --preset default >/dev/null
    cmake --build --preset default --target quarn-pack quarn_fonts
fi

# emcc's JavaScript optimiser needs acorn, which Debian's emscripten leaves to npm.
node_dir="$root/build-web/node"
if [ ! -d "$node_dir/node_modules/acorn" ]; then
    mkdir -p "$node_dir"
    npm install --silent --no-audit --no-fund --prefix "$node_dir" acorn@8 >/dev/null
fi
export NODE_PATH="$node_dir/node_modules"

cmake --preset web -DQUARN_WEB_PREFIXES="$prefixes" -DQUARN_HOST_PACK_TOOL="$root/build/quarn-pack" >/dev/null
cmake --build --preset web -j "${QUARN_WEB_JOBS:-4}"

if [ "$serve" -eq 1 ]; then
    echo "Quarn is served at http://127.0.0.1:$port/quarn.html (open it in a browser; Ctrl-C stops)"
    exec python3 web/serve.py build-web/dist --port "$port" >/dev/null
fi
