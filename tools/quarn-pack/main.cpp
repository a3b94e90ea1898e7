// quarn-pack: packs the asset folder (the one that holds Game/) into the pack file read in
// package resource mode, with meshes and textures in their ready-to-load forms; or, with
// --beside, cooks the meshes, templates and scenes of a loose asset folder next to their sources.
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
    std::string beside;
    auto* packed =
        line.App()
            .add_option("ASSET_DIR... PACK_FILE", folders,
                        "The folders holding Game/ (a later one's file replaces an earlier one's), "
                        "then the pack to write (Game.pack)")
            ->expected(2, -1);
    line.App()
        .add_option(
            "--beside", beside,
            "Write no pack: cook every OBJ under ASSET_DIR into the mesh file beside it (NAME.qmesh), "
            "which the game reads when it plays those loose files")
        ->type_name("ASSET_DIR")
        ->check(Game::PathValue())
        ->excludes(packed);
    if (auto code = line.Parse(argc, argv)) {
        return *code;
    }
    std::string error;
    if (!beside.empty()) {
        if (!QuarnPack::AssetCooker::CookBeside(beside, &error)) {
            std::fprintf(stderr, "quarn-pack: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (folders.size() < 2) {
        std::fprintf(stderr,
                     "quarn-pack: give the asset folders and the pack to write, or --beside ASSET_DIR "
                     "(see --help)\n");
        return Game::CommandLine::BAD_ARGUMENTS;
    }
    const std::string pack = folders.back();
    const std::vector<std::filesystem::path> roots(folders.begin(), folders.end() - 1);
    if (!Framework::PackageFile::Write(roots, pack, &error, QuarnPack::AssetCooker::Cook)) {
        std::fprintf(stderr, "quarn-pack: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
