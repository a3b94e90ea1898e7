#!/usr/bin/env bash
# Builds the web preset and drives the page in Debian's headless Chromium as a 1080x2280 touch
# phone (tests/web/page-test.mjs, through puppeteer-core from npm; no browser is downloaded).
# Writes build-web/web-test.png, the screen after the dig. Usage: scripts/web-test.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/web.sh --build-only
node_dir=build-web/node
if [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
    # puppeteer-core never fetches a browser; it drives /usr/bin/chromium.
    npm install --silent --no-audit --no-fund --prefix "$node_dir" puppeteer-core@24 >/dev/null
fi
# Node resolves the test's imports from where the file lies: run it beside its node_modules.
cp tests/web/page-test.mjs "$node_dir/page-test.mjs"
node "$node_dir/page-test.mjs" build-web build-web/web-test.png
