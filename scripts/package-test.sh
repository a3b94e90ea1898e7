#!/usr/bin/env bash
# Builds the Debian package of the game (build/quarn_*.deb), installs it with apt as a player
# would, starts the installed game headless from another folder, and removes the package again.
# Needs root (or sudo) for apt. Usage: scripts/package-test.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target quarn quarn_assets_pack
rm -f build/quarn_*.deb
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/quarn_*.deb)
echo "package-test: built $deb ($(du -k "$deb" | cut -f1) KiB)"
if [ "$(id -u)" -eq 0 ]; then sudo_cmd=(); else sudo_cmd=(sudo -n); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "./$deb" >/dev/null
trap '"${sudo_cmd[@]}" apt-get remove -y -qq quarn >/dev/null' EXIT
data=$(mktemp -d)
elsewhere=$(mktemp -d)
(cd "$elsewhere" && /usr/bin/quarn --version && /usr/bin/quarn --headless --seconds 3 --data-dir "$data" --log "$data/run.log")
grep -q "Playing the pack '/usr/share/quarn/Game.pack'" "$data/run.log"
grep -q "World 1 is running" "$data/run.log"
for f in /usr/share/applications/quarn.desktop /usr/share/icons/hicolor/256x256/apps/quarn.png \
         /usr/share/metainfo/quarn.metainfo.xml /usr/share/man/man6/quarn.6.gz /usr/share/doc/quarn/copyright; do
    [ -f "$f" ] || { echo "package-test: $f is missing" >&2; exit 1; }
done
rm -rf "$data" "$elsewhere"
echo "package-test: 1 passed, 0 failed"
