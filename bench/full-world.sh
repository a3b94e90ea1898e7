# Sourced by the frame benchmarks: makes a data folder for a run, holding the full world 1 of
# tests/data/saves (every platform and building open, every upgrade at level 10, twelve
# workers) when asked for.
#
#   data_folder DIR FULL   (FULL 1: the full world; needs $build and $root)
data_folder() {
    mkdir -p "$1"
    if [ "$2" = 1 ]; then
        "$build/quarn-save" write "$1/user.data" <"$root/tests/data/saves/full-user.json"
        "$build/quarn-save" write "$1/world1.data" <"$root/tests/data/saves/full-world1.json"
    fi
}
