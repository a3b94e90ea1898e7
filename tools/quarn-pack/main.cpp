// quarn-pack: packs the asset folder (the one that holds Game/) into the pack file read in
// package resource mode, with meshes and textures in their ready-to-load forms.
#include "AssetCooker.h"
#include "app/CommandLine.h"
#include "framework/resource/PackageFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    Game::CommandLine line("quarn-pack", "Packs an asset folder into the pack file the game reads.");
    std::vector<std::string> folders;
    line.App()
        .add_option("ASSET_DIR... PACK_FILE", folders,
                    "The folders holding Game/ (a later one's file replaces an earlier one's), then the pack "
                    "to write (Game.pack)")
        ->required()
        ->expected(2, -1);
    if (auto code = line.Parse(argc, argv)) {
        return *code;
    }
    std::string error;
    const std::string pack = folders.back();
    const std::vector<std::filesystem::path> roots(folders.begin(), folders.end() - 1);
    if (!Framework::PackageFile::Write(roots, pack, &error, QuarnPack::AssetCooker::Cook)) {
        std::fprintf(stderr, "quarn-pack: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
