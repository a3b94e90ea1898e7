#!/usr/bin/env bash
# Builds the release preset and runs every benchmark. Usage: scripts/bench.sh [filter]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/install-deps.sh
bash scripts/build.sh default
for b in build/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" --benchmark_filter="${1:-.}"
done
