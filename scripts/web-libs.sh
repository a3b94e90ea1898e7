#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, libcrypto, pugixml, libogg, libvorbis) from
# Debian's source packages with emscripten, into ~/.cache/quarn-web/<package>-<version>-<recipe>/.
# Each library is built once per Debian version and recipe; later runs find it there and skip it.
# Prints the install prefix of every library, one per line, for CMAKE_PREFIX_PATH.
#
# emscripten's own library cache is frozen and ships no ports, so nothing can come from there.
set -euo pipefail
cache=${QUARN_WEB_CACHE:-$HOME/.cache/quarn-web}
jobs=${QUARN_WEB_JOBS:-4}
mkdir -p "$cache"

log() { echo "web-libs: $*" >&2; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        sudo -n "$@"
    else
        log "needs root (or sudo) for: $*"
        exit 1
    fi
}

# apt-get source needs deb-src entries; a fresh Debian machine has only deb ones.
enable_deb_src() {
    if grep -rqs '^\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return
    fi
    log "enabling deb-src in apt's sources"
    local added=0
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        grep -q 'deb.debian.org\|debian' "$f" || continue
        sed 's/^Types: deb$/Types: deb-src/' "$f" | as_root tee "/etc/apt/sources.list.d/quarn-src-$(basename "$f")" >/dev/null
        added=1
    done
    if [ "$added" -eq 0 ] && [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list | as_root tee /etc/apt/sources.list.d/quarn-src.list >/dev/null
    fi
    as_root apt-get update -qq
}

# The versions apt offers for a source package, newest first, e.g. 2.26.5+dfsg-1.
source_versions() {
    apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -urV
}

# Unpacks one version of a source package into $work and echoes its folder; fails when apt
# can't fetch it (a mirror may list a version it no longer serves).
fetch_source() {
    local pkg=$1 version=$2 work=$3 dir
    (cd "$work" && apt-get source -qq "$pkg=$version" >/dev/null 2>&1) || return 1
    dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -1)
    [ -n "$dir" ] || return 1
    echo "$dir"
}

build_sdl2() {
    local src=$1 prefix=$2
    emcmake cmake -S "$src" -B "$src/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF >&2
    cmake --build "$src/build-web" -j "$jobs" >&2
    cmake --install "$src/build-web" >&2
}

build_openssl() {
    local src=$1 prefix=$2
    # libcrypto only, plain C (no assembler, threads or engines): AES, Base64 and what EVP needs.
    (cd "$src" && ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine \
        no-async no-sock no-ui-console no-tests no-afalgeng no-dynamic-engine \
        no-ssl no-tls no-dtls no-srp no-psk no-comp no-ocsp no-cms no-ts no-ct no-srtp no-nextprotoneg \
        no-ec no-dh no-dsa no-sm2 no-sm3 no-sm4 no-idea no-seed no-camellia no-aria no-bf no-cast \
        no-rc2 no-rc4 no-rc5 no-md4 no-mdc2 no-whirlpool no-rmd160 no-blake2 no-siphash no-scrypt \
        no-chacha no-poly1305 no-des no-legacy no-deprecated --prefix="$prefix" --libdir=lib \
        CC=emcc AR=emar RANLIB=emranlib CFLAGS="-O2" >&2)
    # Plain Configure and make with emcc named as the compiler: under emconfigure the tools
    # would get a cross prefix ("ememcc").
    (cd "$src" && make -j "$jobs" build_generated >&2 && make -j "$jobs" libcrypto.a >&2)
    mkdir -p "$prefix/lib" "$prefix/include"
    cp "$src/libcrypto.a" "$prefix/lib/"
    cp -r "$src/include/openssl" "$prefix/include/"
}

# cmake_static SRC PREFIX [CMAKE ARGS...]: a static Release build of a CMake project, installed.
cmake_static() {
    local src=$1 prefix=$2
    shift 2
    emcmake cmake -S "$src" -B "$src/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >&2
    cmake --build "$src/build-web" -j "$jobs" >&2
    cmake --install "$src/build-web" >&2
}

build_pugixml() { cmake_static "$1" "$2" -DPUGIXML_BUILD_TESTS=OFF; }

# configure_static SRC PREFIX [CONFIGURE ARGS...]: configures an autotools project for a static
# build. The host named is a 32-bit one their old config.sub knows and libvorbis adds no machine
# flags for (an x86 one gets -mno-ieee-fp, which emcc refuses): it makes configure cross-compile,
# as emcc's output does not run here. (libogg's CMake size checks fail under emscripten.)
configure_static() {
    local src=$1 prefix=$2
    shift 2
    (cd "$src" && emconfigure ./configure --host=arm-unknown-linux-gnu --prefix="$prefix" \
        --disable-shared --enable-static "$@" >&2)
}

build_libogg() {
    configure_static "$1" "$2" && (cd "$1" && emmake make -j "$jobs" >&2 && emmake make install >&2)
}

# Needs libogg's prefix in $ogg_prefix. Only the libraries and headers: the test programs would
# need emcc's JavaScript optimiser, which web.sh installs later.
build_libvorbis() {
    configure_static "$1" "$2" --disable-oggtest --disable-docs --disable-examples \
        OGG_CFLAGS="-I$ogg_prefix/include" OGG_LIBS="-L$ogg_prefix/lib -logg" &&
        (cd "$1" && emmake make -C lib -j "$jobs" libvorbis.la libvorbisenc.la libvorbisfile.la >&2 &&
            emmake make -C lib install-libLTLIBRARIES >&2 && emmake make -C include install >&2)
}

# ensure <source package> <builder>: the newest version apt can fetch, built unless cached.
# The cache folder is named after the version and the builder's own text, so a changed recipe
# builds afresh.
ensure() {
    local pkg=$1 builder=$2 version prefix work src recipe
    local versions
    versions=$(source_versions "$pkg")
    if [ -z "$versions" ]; then
        log "apt knows no source package '$pkg'"
        exit 1
    fi
    recipe=$(declare -f "$builder" | md5sum | cut -c1-8)
    for version in $versions; do
        prefix="$cache/$pkg-$version-$recipe"
        if [ -f "$prefix/.built" ]; then
            echo "$prefix"
            return
        fi
    done
    for version in $versions; do
        prefix="$cache/$pkg-$version-$recipe"
        work=$(mktemp -d "$cache/src-$pkg.XXXXXX")
        if ! src=$(fetch_source "$pkg" "$version" "$work"); then
            log "can't fetch the source of $pkg $version; trying an older one"
            rm -rf "$work"
            continue
        fi
        log "building $pkg $version for the web (once; cached in $prefix)"
        rm -rf "$prefix"
        "$builder" "$src" "$prefix"
        touch "$prefix/.built"
        rm -rf "$work"
        echo "$prefix"
        return
    done
    log "no version of $pkg's source could be fetched"
    exit 1
}

enable_deb_src
# The libraries build side by side (libvorbis after libogg, which it needs): SDL2's configure
# runs its checks one at a time, and the others fill the cores it leaves idle. Their prefixes
# are printed in this order.
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
ensure libsdl2 build_sdl2 >"$out/sdl2" &
jobs_started=($!)
ensure openssl build_openssl >"$out/openssl" &
jobs_started+=($!)
ensure pugixml build_pugixml >"$out/pugixml" &
jobs_started+=($!)
(
    ogg_prefix=$(ensure libogg build_libogg)
    echo "$ogg_prefix"
    ensure libvorbis build_libvorbis
) >"$out/vorbis" &
jobs_started+=($!)
failed=0
for job in "${jobs_started[@]}"; do
    wait "$job" || failed=1
done
if [ "$failed" -ne 0 ]; then
    log "a library did not build (see above)"
    exit 1
fi
cat "$out/sdl2" "$out/openssl" "$out/pugixml" "$out/vorbis"
