// quarn-pack: packs the asset folder (the one that holds Game/) into the pack file read in
// package resource mode, with meshes and textures in their ready-to-load forms.
#include "AssetCooker.h"
#include "app/CommandLine.h"
#include "framework/resource/PackageFile.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    Game::CommandLine line("quarn-pack", "Packs an asset folder into the pack file the game reads.");
    std::string assets, pack;
    line.App().add_option("ASSET_DIR", assets, "The folder holding Game/")->required();
    line.App().add_option("PACK_FILE", pack, "The pack to write (Game.pack)")->required();
    if (auto code = line.Parse(argc, argv)) {
        return *code;
    }
    std::string error;
    if (!Framework::PackageFile::Write(assets, pack, &error, QuarnPack::AssetCooker::Cook)) {
        std::fprintf(stderr, "quarn-pack: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
