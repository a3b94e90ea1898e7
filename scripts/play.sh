#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Extra arguments go to quarn.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/install-deps.sh
bash scripts/build.sh default
exec ./build/quarn "$@"
