#!/usr/bin/env bash
# Builds the web preset and drives the app in Debian's headless Chromium as a phone (a 412x915
# screen at a pixel ratio of 2.625, touch, a notch), served from build-web/dist/ by web/serve.py
# as scripts/web.sh serves it (tests/web/page-test.mjs, through puppeteer-core from npm; no
# browser is downloaded). Prints its figures (bytes, time to the running world, frame rate)
# and writes its screenshots under build-web/web-test/. Usage: scripts/web-test.sh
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
mkdir -p build-web/web-test
node "$node_dir/page-test.mjs" build-web/dist build-web/web-test web/serve.py
