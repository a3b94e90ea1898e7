#include "engine/render/MeshFile.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFile.h"
#include "framework/resource/CookedTree.h"
#include "framework/resource/PackageFile.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// The pack stores meshes, templates and textures in their ready forms, which give exactly what
// the OBJ, the JSON and the PNG give; files that are not what their names say, and everything
// else, go in unchanged.
TEST(PackToolTest, MeshesTreesAndTexturesArePackedReadyToLoadAndGiveTheSameData) {
    QuarnTest::TempFolder assets;
    const std::string obj = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 1\n"
                            "g Front\nf 1/1 2/2 3/2 4/1\ng Back\nf 3 2 1\n";
    assets.Write("Game/Models/Box.obj", obj);
    assets.Write("Game/Models/Broken.obj", "f 1 2 3\n");
    assets.Write("Game/Textures/Fake.png", "not an image");
    assets.Write("Game/Notes.txt", "plain");
    assets.Write("Game/Models/Box.qmesh", "cooked beside its source for the loose game");
    const std::string tree = R"({"name": "T", "layer": 2, "children": [{"name": "C"}]})";
    assets.Write("Game/T.prefab", tree);
    assets.Write("Game/Broken.scene", "{");
    std::vector<uint8_t> pixels(64 * 32 * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<uint8_t>(i % 251);
    }
    std::filesystem::create_directories(assets.Path() / "Game/Textures");
    ASSERT_TRUE(Engine::WritePng((assets.Path() / "Game/Textures/Rows.png").string(), pixels, 64, 32));

    QuarnTest::TempFolder out;
    const std::string command = std::string(QUARN_BINARY_DIR) + "/quarn-pack " + assets.Path().string() +
                                " " + (out.Path() / "Game.pack").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    Framework::PackageFile pack;
    std::string error;
    ASSERT_TRUE(pack.Open(out.Path() / "Game.pack", &error)) << error;
    const auto entry = [&](const std::string& path) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(pack.Read(path, bytes, &error)) << error;
        return bytes;
    };

    const std::vector<uint8_t> mesh = entry("Game/Models/Box.obj");
    ASSERT_TRUE(Engine::MeshFile::IsMeshFile(mesh.data(), mesh.size()));
    const Engine::MeshPtr packed = Engine::MeshFile::Read(mesh.data(), mesh.size(), "Box", &error);
    const Engine::MeshPtr parsed = Engine::ObjLoader::Parse(obj, "Box").mesh;
    ASSERT_NE(packed, nullptr) << error;
    EXPECT_EQ(packed->GetIndices(), parsed->GetIndices());
    ASSERT_EQ(packed->GetVertices().size(), parsed->GetVertices().size());
    EXPECT_EQ(packed->GetVertices()[2].uv, parsed->GetVertices()[2].uv);
    EXPECT_EQ(packed->GetSubMeshes()[1].name, "Back");

    const std::vector<uint8_t> texture = entry("Game/Textures/Rows.png");
    ASSERT_TRUE(Engine::TextureFile::IsTextureFile(texture.data(), texture.size()));
    const auto loaded = Engine::Texture::LoadFromMemory(texture.data(), texture.size(), "Rows");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Pixels(), pixels);
    EXPECT_LT(texture.size(), pixels.size()) << "deflated";

    const auto text = [](const std::vector<uint8_t>& bytes) {
        return std::string(bytes.begin(), bytes.end());
    };
    EXPECT_EQ(text(entry("Game/Models/Broken.obj")), "f 1 2 3\n");
    EXPECT_EQ(text(entry("Game/Textures/Fake.png")), "not an image");
    EXPECT_EQ(text(entry("Game/Notes.txt")), "plain");
    EXPECT_FALSE(pack.Contains("Game/Models/Box.qmesh")) << "the pack cooks from the source";
    const auto packedTree = Framework::CookedTree::ReadPacked(entry("Game/T.prefab"), &error);
    ASSERT_TRUE(packedTree.has_value()) << error;
    EXPECT_EQ(*packedTree, Framework::CookedTree::Json::parse(tree));
    EXPECT_EQ(text(entry("Game/Broken.scene")), "{");
}

// --beside cooks each OBJ into the mesh file beside it and each template and scene into the tree
// beside it, stamped with their sources, and leaves a source that does not read without one (an
// old one removed), so the game reads and reports it.
TEST(PackToolTest, BesideCooksEverySourceNextToItAndNoneForABrokenOne) {
    QuarnTest::TempFolder assets;
    const std::string obj = "v 0 0 0\nv 1 0 0\nv 1 1 0\ng Front\nf 1 2 3\n";
    assets.Write("Game/Models/Deep/Tri.obj", obj);
    assets.Write("Game/Models/Broken.obj", "f 1 2 3\n");
    assets.Write("Game/Models/Broken.qmesh", "left from before it broke");
    const std::string tree = R"({"name": "T", "children": [{"name": "C"}]})";
    assets.Write("Game/T.prefab", tree);
    assets.Write("Game/Bad.scene", "{");
    assets.Write("Game/Bad.scene.qtree", "left from before it broke");
    const std::string command =
        std::string(QUARN_BINARY_DIR) + "/quarn-pack --beside " + assets.Path().string() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::ifstream in(assets.Path() / "Game/Models/Deep/Tri.qmesh", std::ios::binary);
    const std::vector<uint8_t> cooked{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto source = Engine::MeshFile::ReadSource(cooked.data(), cooked.size());
    ASSERT_TRUE(source.has_value());
    EXPECT_EQ(*source, Engine::MeshSource::Of(reinterpret_cast<const uint8_t*>(obj.data()), obj.size()));
    std::string error;
    const Engine::MeshPtr mesh = Engine::MeshFile::Read(cooked.data(), cooked.size(), "Tri", &error);
    ASSERT_NE(mesh, nullptr) << error;
    EXPECT_EQ(mesh->GetIndices(), Engine::ObjLoader::Parse(obj, "Tri").mesh->GetIndices());
    EXPECT_EQ(mesh->GetSubMeshes()[0].name, "Front");
    EXPECT_FALSE(std::filesystem::exists(assets.Path() / "Game/Models/Broken.qmesh"));
    std::ifstream treeIn(assets.Path() / "Game/T.prefab.qtree", std::ios::binary);
    const std::vector<uint8_t> cookedTree{std::istreambuf_iterator<char>(treeIn),
                                          std::istreambuf_iterator<char>()};
    const auto document =
        Framework::CookedTree::Read(cookedTree, std::vector<uint8_t>(tree.begin(), tree.end()), &error);
    ASSERT_TRUE(document.has_value()) << error;
    EXPECT_EQ(*document, Framework::CookedTree::Json::parse(tree));
    EXPECT_FALSE(std::filesystem::exists(assets.Path() / "Game/Bad.scene.qtree"));
    const auto files = std::distance(std::filesystem::directory_iterator(assets.Path() / "Game/Models/Deep"),
                                     std::filesystem::directory_iterator());
    EXPECT_EQ(files, 2) << "the OBJ and its cooked mesh, no temporary file left";
}

} // namespace
