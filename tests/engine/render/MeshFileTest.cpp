#include "engine/render/MeshFile.h"
#include "engine/render/ObjLoader.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

MeshPtr TwoGroups() {
    const ObjLoadResult obj = ObjLoader::Parse("v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\nvt 0.5 0.25\nvn 0 1 0\n"
                                               "g Top\nf 1/1/1 2/1/1 3/1/1\ng Side\nf 1 3 4\n",
                                               "Two");
    // An ASSERT can't be used here, since it returns without a value and this function has to
    // return a mesh.
    EXPECT_TRUE(obj.Ok()) << obj.error;
    return obj.mesh;
}

TEST(MeshFileTest, AMeshReadsBackExactlyAsItWasWrittenWithItsSource) {
    const MeshPtr mesh = TwoGroups();
    const MeshSource source{123456789012ull, 0xCAFEF00Du};
    const std::vector<uint8_t> file = MeshFile::Write(*mesh, source);
    ASSERT_TRUE(MeshFile::IsMeshFile(file.data(), file.size()));
    EXPECT_EQ(MeshFile::ReadSource(file.data(), file.size()), source);
    EXPECT_EQ(MeshFile::ReadSource(file.data(), 20), std::nullopt) << "a header cut short";
    std::string error;
    const MeshPtr back = MeshFile::Read(file.data(), file.size(), "Back", &error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->GetName(), "Back");
    EXPECT_EQ(back->GetIndices(), mesh->GetIndices());
    ASSERT_EQ(back->GetVertices().size(), mesh->GetVertices().size());
    for (size_t i = 0; i < mesh->GetVertices().size(); ++i) {
        EXPECT_EQ(back->GetVertices()[i].position, mesh->GetVertices()[i].position);
        EXPECT_EQ(back->GetVertices()[i].normal, mesh->GetVertices()[i].normal);
        EXPECT_EQ(back->GetVertices()[i].uv, mesh->GetVertices()[i].uv);
    }
    ASSERT_EQ(back->GetSubMeshCount(), 2);
    EXPECT_EQ(back->GetSubMeshes()[1].name, "Side");
    EXPECT_EQ(back->GetSubMeshes()[1].firstIndex, mesh->GetSubMeshes()[1].firstIndex);
    EXPECT_EQ(back->GetBounds().max, mesh->GetBounds().max);
}

// A broken file is refused with a reason, whatever part of it is wrong; nothing reads past its end.
TEST(MeshFileTest, BrokenFilesAreRefused) {
    const std::vector<uint8_t> good = MeshFile::Write(*TwoGroups());
    const auto set32 = [](std::vector<uint8_t> bytes, size_t at, uint32_t value) {
        for (size_t i = 0; i < 4; ++i) {
            bytes.at(at + i) = static_cast<uint8_t>(value >> (8 * i));
        }
        return bytes;
    };
    // The index count and the sub-mesh count both say `count`.
    const auto counts = [&](uint32_t count) { return set32(set32(good, 12, count), 16, count); };
    const size_t lastIndex = good.size() - 4;
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12)},
        {"unknown version", set32(good, 4, 99)},
        {"more vertices than stored", set32(good, 8, 1000000)},
        {"a sub-mesh past the indices", set32(good, 40, 100)},
        {"an index past the vertices", set32(good, lastIndex, 1000)},
        {"a huge sub-mesh name", set32(good, 44, 0xFFFFFFF0u)},
        // Counts the file can't hold: refused before a vector is sized from them.
        {"4294967295 sub-meshes", counts(0xFFFFFFFFu)},
        {"50000000 sub-meshes", counts(50000000u)},
    };
    for (const auto& [what, bytes] : cases) {
        std::string error;
        EXPECT_EQ(MeshFile::Read(bytes.data(), bytes.size(), "M", &error), nullptr) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
}

} // namespace
