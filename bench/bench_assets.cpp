// What loading the shipped models and images costs: OBJ text against the pack's mesh files, and
// PNG decoding against the pack's texture files inflated into the upload buffer. The cooked forms
// are made here by the pack tool's own cooker, so the figures follow the assets as they change.
#include "AssetCooker.h"
#include "engine/render/MeshFile.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/Texture.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct AssetFile {
    std::string path;
    std::string source; // as authored
    std::string cooked; // as the pack stores it
};

// Every shipped file whose name ends in `extension`, with its cooked form.
std::vector<AssetFile> Shipped(const std::string& extension) {
    const std::filesystem::path root = std::filesystem::path(QUARN_SOURCE_DIR) / "assets";
    std::vector<AssetFile> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != extension) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        AssetFile file{entry.path().string(),
                       {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()},
                       {}};
        file.cooked = QuarnPack::AssetCooker::Cook(file.path, file.source);
        files.push_back(std::move(file));
    }
    return files;
}

const uint8_t* Bytes(const std::string& text) {
    return reinterpret_cast<const uint8_t*>(text.data());
}

void BM_MeshesFromObjText(benchmark::State& state) {
    const auto files = Shipped(".obj");
    for (auto _ : state) {
        for (const AssetFile& f : files) {
            benchmark::DoNotOptimize(Engine::ObjLoader::Parse(f.source, f.path).mesh);
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_MeshesFromObjText)->Unit(benchmark::kMillisecond);

void BM_MeshesFromMeshFiles(benchmark::State& state) {
    const auto files = Shipped(".obj");
    for (auto _ : state) {
        for (const AssetFile& f : files) {
            benchmark::DoNotOptimize(
                Engine::MeshFile::Read(Bytes(f.cooked), f.cooked.size(), f.path, nullptr));
        }
    }
}
BENCHMARK(BM_MeshesFromMeshFiles)->Unit(benchmark::kMillisecond);

// What the GL backend had to do for each image: decode the PNG, then turn its rows bottom first.
void BM_UploadRowsFromPng(benchmark::State& state) {
    const auto files = Shipped(".png");
    std::vector<uint8_t> rows;
    for (auto _ : state) {
        for (const AssetFile& f : files) {
            const auto texture = Engine::Texture::LoadFromMemory(Bytes(f.source), f.source.size(), f.path);
            texture->CopyRowsBottomUp(rows);
            benchmark::DoNotOptimize(rows.data());
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_UploadRowsFromPng)->Unit(benchmark::kMillisecond);

// What it does now with the pack's texture files: one inflate into the upload buffer.
void BM_UploadRowsFromTextureFiles(benchmark::State& state) {
    const auto files = Shipped(".png");
    std::vector<std::shared_ptr<const std::vector<uint8_t>>> cooked;
    for (const AssetFile& f : files) {
        cooked.push_back(std::make_shared<const std::vector<uint8_t>>(f.cooked.begin(), f.cooked.end()));
    }
    std::vector<uint8_t> rows;
    for (auto _ : state) {
        for (size_t i = 0; i < files.size(); ++i) {
            Engine::Texture::LoadEncoded(cooked[i], files[i].path)->CopyRowsBottomUp(rows);
            benchmark::DoNotOptimize(rows.data());
        }
    }
}
BENCHMARK(BM_UploadRowsFromTextureFiles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
