#!/usr/bin/env bash
# Installs every Debian package listed in scripts/packages.txt that is not installed yet.
# Usage: scripts/install-deps.sh [web] ("web" adds the lines marked "web:", for the browser build).
# Runs unattended; needs root (or sudo) only when something is missing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ "${1:-}" = web ]; then
    mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$here/packages.txt" | sed 's/^web://')
else
    mapfile -t wanted < <(grep -v -E '^\s*(#|$|web:)' "$here/packages.txt")
fi
# QUARN_EXTRA_PACKAGES: more packages for this call only (scripts/web.sh adds node and npm
# where the machine has no npm of its own).
read -r -a extra <<<"${QUARN_EXTRA_PACKAGES:-}"
wanted+=("${extra[@]}")
missing=()
for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    echo "install-deps: all ${#wanted[@]} packages present"
    exit 0
fi
echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo_cmd=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo_cmd=(sudo -n)
else
    echo "install-deps: these packages are missing: ${missing[*]}" >&2
    echo "install-deps: run this script as root (or with sudo), or install them with:" >&2
    echo "    sudo apt-get install ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
