// quarn-pack: packs the asset folder (the one that holds Game/) into the pack file read in
// package resource mode, with meshes and textures in their ready-to-load forms.
// Usage: quarn-pack ASSET_DIR PACK_FILE
#include "AssetCooker.h"
#include "framework/resource/PackageFile.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quarn-pack ASSET_DIR PACK_FILE\n");
        return 2;
    }
    std::string error;
    if (!Framework::PackageFile::Write(argv[1], argv[2], &error, QuarnPack::AssetCooker::Cook)) {
        std::fprintf(stderr, "quarn-pack: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
