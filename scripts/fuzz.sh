#!/usr/bin/env bash
# Runs every fuzz harness for SECONDS (default 60) at the same time, seeded from the shipped
# assets, and prints one line per harness with its workers, executions (summed over its workers)
# and findings. Exits 1 on any finding.
# Usage: scripts/fuzz.sh [SECONDS]
#   FUZZ_JOBS=N     cores to fill (default: all of them, nproc). Every harness gets one worker;
#                   the cores left over go to the harnesses that need the most to reach their
#                   execution count (NEED below). Workers of a harness share its corpus folder.
#   FUZZ_ONLY="a b" runs only the harnesses named.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${1:-60}
cores=${FUZZ_JOBS:-$(nproc)}
root=$PWD
out=$root/build-fuzz/runs
# Paths under the checkout reach the compiler cache as relative ones, so any checkout shares hits.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
# Each allocation's stack costs ASan an unwind; two frames still tell where memory came from,
# and a finding replayed alone (or by the test suite) shows the whole stack.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=2}
mkdir -p build-fuzz
if ! { cmake --preset fuzz && cmake --build --preset fuzz --target quarn_fuzz_harnesses quarn-pack -j4; } >build-fuzz/build.log 2>&1; then
    tail -30 build-fuzz/build.log >&2
    echo "fuzz: the harnesses did not build" >&2
    exit 1
fi

assets=$root/assets/Game
# Row types in the order the harnesses number them (the first byte of an input).
row_types=(Music Sound UIForm UISound Entity Hole Platform Build Exp Upgrade Drop Item World)

# seed DIR SELECTOR FILE: copies FILE into DIR behind a selector byte.
seed() {
    mkdir -p "$1"
    { printf "\\x$(printf %02x "$2")"; cat "$3"; } >"$1/$(basename "$3").$2"
}

make_seeds() {
    local s=$out/seeds
    rm -rf "$s"
    mkdir -p "$s"/{cooked_tree,cooked_mesh,data_table_text,data_table_binary,data_table_converter,save,layout,object_tree,material,animator,obj,png,pack,dictionary,input_script,mesh,ogg_vorbis,settings,build_info,command_line}
    local table_tool=$root/build/quarn-table
    for i in "${!row_types[@]}"; do
        local file=$assets/DataTables/${row_types[$i]}.txt
        [ -f "$file" ] || continue
        seed "$s/data_table_text" "$i" "$file"
        seed "$s/data_table_converter" "$i" "$file"
        if [ -x "$table_tool" ] && "$table_tool" "$file" "$s/${row_types[$i]}.bytes" >/dev/null 2>&1; then
            seed "$s/data_table_binary" "$i" "$s/${row_types[$i]}.bytes"
            rm -f "$s/${row_types[$i]}.bytes"
        else
            seed "$s/data_table_binary" "$i" "$file"
        fi
    done
    local key=Fz0Fz1Fz2Fz3Fz4Fz5Fz6Fz7Fz8Fz9Fz
    printf '{"Level":3,"Exp":40,"Gold":120,"Sand":75,"UpgradeLevel":{"1":2},"Treasures":[10],"World":1,"UnLockWorld":2}' >"$s/user.json"
    printf '{"buildList":[{"Index":3,"Level":1}],"platformList":[{"Index":1}],"sandBuild":[{"Index":3,"Value":5}],"openTreasure":[2],"holeFirstDropped":[4]}' >"$s/world.json"
    seed "$s/save" 2 "$s/user.json"
    seed "$s/save" 3 "$s/world.json"
    seed "$s/save" 0 "$s/user.json"
    rm -f "$s/user.json" "$s/world.json"
    cp "$assets"/WorldData/*.asset "$s/layout/"
    local n=0
    for f in "$assets"/SceneTemplate/*.prefab "$assets"/Entities/*.prefab "$assets"/UI/UIForms/*.prefab; do
        [ -f "$f" ] && seed "$s/object_tree" 0 "$f"
    done
    for f in "$assets"/Scenes/*.scene; do
        [ -f "$f" ] && seed "$s/object_tree" 1 "$f"
    done
    cp "$assets"/Materials/*.mat "$s/material/"
    cp "$assets"/Animators/*.controller "$s/animator/"
    for f in "$assets"/Meshes/*.obj; do
        # The small meshes; the big models only slow every run down.
        [ "$(stat -c %s "$f")" -lt 20000 ] && cp "$f" "$s/obj/" && n=$((n + 1))
    done
    [ "$n" -gt 0 ] || cp "$assets"/Meshes/*.obj "$s/obj/"
    find "$assets/Textures" "$assets/UI" -name '*.png' -size -8k -exec cp {} "$s/png/" \; 2>/dev/null || true
    # A tiny pack of two assets, written by the game's own pack format.
    # Version 2: each index entry ends with its asset's CRC-32.
    {
        printf 'QPAK\x02\x00\x00\x00\x02\x00\x00\x00'
        printf '\x05\x00\x00\x00a.txt\x46\x00\x00\x00\x00\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00'
        printf '\xac\x2a\x93\xd8'
        printf '\x05\x00\x00\x00b.txt\x48\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00'
        printf '\x4b\x36\xb2\xb7'
        printf 'hiX'
    } >"$s/pack/two.pack"
    for lang in 0 1; do
        seed "$s/dictionary" "$lang" "$assets/Configs/DefaultDictionary.xml"
    done
    # Cooked meshes, templates and scenes, made by the real cooker from a few small sources.
    local cook=$s/cook/Game
    mkdir -p "$cook"/{Meshes,Entities,SceneTemplate,UI,Scenes}
    cp "$assets"/Meshes/{HoleQuad,GhostTile}.obj "$cook/Meshes/"
    cp "$assets"/Entities/{CoinBag,HudText,Effect_DigDust}.prefab "$cook/Entities/"
    cp "$assets"/SceneTemplate/{Treasure_box,HoleSmall,Tree}.prefab "$cook/SceneTemplate/"
    cp "$assets"/UI/UIForms/WinForm.prefab "$cook/UI/"
    cp "$assets"/Scenes/Game.scene "$cook/Scenes/"
    "$root/build-fuzz/quarn-pack" --beside "$s/cook" >/dev/null
    for f in "$cook"/Meshes/*.qmesh; do
        cp "$f" "$s/mesh/"
        seed "$s/cooked_mesh" 1 "$f"
    done
    seed "$s/cooked_mesh" 0 "$cook/Meshes/HoleQuad.qmesh"
    # Selector byte: the cooked reader alone, a template, a scene.
    for f in "$cook"/{Entities,SceneTemplate,UI}/*.qtree; do
        seed "$s/cooked_tree" 0 "$f"
        seed "$s/cooked_tree" 1 "$f"
    done
    seed "$s/cooked_tree" 0 "$cook/Scenes/Game.scene.qtree"
    seed "$s/cooked_tree" 2 "$cook/Scenes/Game.scene.qtree"
    rm -rf "$s/cook"
    # Every small clip, once per way of reading it (selector byte: decode, stream, headers).
    for f in "$assets"/Sounds/UISound_*.ogg "$assets"/Sounds/Sound_Dig.ogg; do
        for way in 0 1 2; do
            seed "$s/ogg_vorbis" "$way" "$f"
        done
    done
    printf '{"Setting.Language":"English","Setting.MusicVolume":0.5,"Setting.SoundMuted":false,"n":3}' \
        >"$s/settings/settings.json"
    cp "$assets/Configs/BuildInfo.txt" "$s/build_info/" 2>/dev/null ||
        printf '{"GameVersion":"1.0","InternalGameVersion":1,"CheckVersionUrl":""}' >"$s/build_info/info.json"
    printf -- '--headless\0--seconds\0005\0--seed\0003\0--dump-state\0s.json' >"$s/command_line/headless"
    printf -- '--frames\00010\0--size\000540x1140\0--dt\0000.016\0--autoplay' >"$s/command_line/frames"
    printf '[{"t": 0.5, "stick": [0, 1], "hold": 2.0}, {"t": 3, "pointer": "down", "x": 270, "y": 900}, {"t": 3.1, "pointer": "up", "x": 270, "y": 900}]' >"$s/input_script/walk.json"
}

harnesses=(cooked_tree cooked_mesh data_table_text data_table_binary data_table_converter save layout object_tree material animator obj png pack
    dictionary input_script mesh ogg_vorbis settings build_info command_line)
if [ -n "${FUZZ_ONLY:-}" ]; then
    read -r -a harnesses <<<"$FUZZ_ONLY"
fi
# Cores (in tenths) each harness needs to reach its count (10^7 for the readers of tables,
# packs, XML, OBJ and materials, 10^6 for the rest) in 600 s, from its executions a second on
# one core of the dev machine with ASan and UBSan. Only the ratios matter.
declare -A NEED=(
    [data_table_text]=9 [data_table_binary]=6 [data_table_converter]=11 [material]=7 [obj]=6 [pack]=7
    [dictionary]=3 [save]=5 [layout]=10 [object_tree]=4 [animator]=2 [png]=2 [input_script]=1
    [mesh]=1 [cooked_tree]=4 [cooked_mesh]=1 [ogg_vorbis]=6 [settings]=3 [build_info]=1 [command_line]=1
)

# Prints "harness workers" for every harness: one each, then each core left over to the harness
# whose need per worker is the largest.
allot() {
    declare -A workers
    local h best left=$((cores - ${#harnesses[@]}))
    for h in "${harnesses[@]}"; do workers[$h]=1; done
    while [ "$left" -gt 0 ]; do
        best=${harnesses[0]}
        for h in "${harnesses[@]}"; do
            if [ $((${NEED[$h]:-1} * ${workers[$best]})) -gt $((${NEED[$best]:-1} * ${workers[$h]})) ]; then
                best=$h
            fi
        done
        workers[$best]=$((workers[$best] + 1))
        left=$((left - 1))
    done
    for h in "${harnesses[@]}"; do echo "$h ${workers[$h]}"; done
}

# run_harness NAME WORKERS: that many fuzzers on one corpus; writes its summary line.
run_harness() {
    local name=$1 count=$2
    local dir=$out/$name
    rm -rf "$dir/findings" "$dir"/log*
    mkdir -p "$dir/corpus" "$dir/findings"
    # Whole layouts, trees, saves and images need room; the line-based readers find more, faster,
    # in small inputs.
    local max_len=8192
    case $name in layout | object_tree | cooked_tree | save | png | ogg_vorbis) max_len=65536 ;; esac
    local w
    for ((w = 1; w <= count; w++)); do
        "$root/build-fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$dir/findings/" \
            "$dir/corpus" "$out/seeds/$name" >"$dir/log.$w" 2>&1 &
    done
    wait || true
    local execs findings
    execs=$(cat "$dir"/log.* | awk '/^stat::number_of_executed_units/ {sum += $2; n++} END {print n ? sum : "?"}')
    findings=$(find "$dir/findings" -type f | wc -l)
    printf '%-22s workers %2d   executions %12s   findings %s\n' "$name" "$count" "$execs" "$findings" \
        >"$dir/summary"
}

make_seeds
while read -r name count; do
    run_harness "$name" "$count" &
done < <(allot)
wait
total=0
for name in "${harnesses[@]}"; do
    cat "$out/$name/summary"
    total=$((total + $(find "$out/$name/findings" -type f | wc -l)))
done
if [ "$total" -gt 0 ]; then
    echo "fuzz: $total finding(s); inputs under build-fuzz/runs/*/findings/" >&2
    exit 1
fi
echo "fuzz: no findings"
