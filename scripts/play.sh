#!/usr/bin/env bash
# Installs what is missing, builds the game and its pack (nothing else: scripts/test.sh builds
# the tests and tools), and starts the game. Extra arguments go to quarn.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target quarn quarn_assets_pack
exec ./build/quarn "$@"
