// Cooked meshes beside a loose OBJ: the input is the .qmesh file, checked against its source and
// read as the game does when it plays loose assets. With an odd first byte the harness writes
// the source's true stamp into the header first, so the reader behind the check is reached.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "engine/core/LittleEndian.h"
#include "engine/render/MeshFile.h"
#include "framework/resource/CookedMesh.h"

#include <filesystem>
#include <fstream>
#include <string_view>

namespace {

constexpr std::string_view SOURCE = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n";
// Where the source stamp sits in a mesh file's header: after the magic, version and three counts.
constexpr size_t STAMP_OFFSET = 4 + 4 * 4;

void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

int QuarnFuzz::FuzzCookedMesh(const uint8_t* data, size_t size) {
    QuarnFuzz::Quiet();
    static const QuarnFuzz::ScratchPath scratch("quarn-fuzz-cooked-mesh");
    static const std::vector<uint8_t> source(SOURCE.begin(), SOURCE.end());
    static const std::filesystem::path obj = [] {
        std::filesystem::create_directories(scratch.Get());
        const std::filesystem::path path = scratch.Get() / "Fuzz.obj";
        WriteFile(path, source.data(), source.size());
        return path;
    }();
    QuarnFuzz::Input in = QuarnFuzz::Split(data, size);
    if (in.selector % 2 == 1 && in.bytes.size() >= STAMP_OFFSET + 16) {
        const Engine::MeshSource stamp = Engine::MeshSource::Of(source.data(), source.size());
        std::vector<uint8_t> header;
        Engine::LittleEndian::Append<uint64_t>(header, stamp.size);
        Engine::LittleEndian::Append<uint64_t>(header, stamp.hash);
        std::copy(header.begin(), header.end(), in.bytes.begin() + STAMP_OFFSET);
    }
    WriteFile(Framework::CookedMesh::Beside(obj), in.bytes.data(), in.bytes.size());
    std::string problem;
    Framework::CookedMesh::LoadBeside(obj, source, "fuzz", &problem);
    return 0;
}
