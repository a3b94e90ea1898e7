/*
 * Packs a small asset tree with the built quarn-pack tool, then opens the pack and compares its
 * entries with the sources. The valid mesh and image must come back in the engine's binary forms
 * with equal data, the other files byte for byte.
 */
#include "engine/render/MeshFile.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFile.h"
#include "framework/resource/PackageFile.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The pack stores meshes and textures in their ready forms, which give exactly what the OBJ and
// the PNG give; files that are not what their names say, and everything else, go in unchanged.
TEST(PackToolTest, MeshesAndTexturesArePackedReadyToLoadAndGiveTheSameData) {
    QuarnTest::TempFolder assets;
    const std::string obj = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 1\n"
                            "g Front\nf 1/1 2/2 3/2 4/1\ng Back\nf 3 2 1\n";
    assets.Write("Game/Models/Box.obj", obj);
    // The face refers to vertices that the file never defines, so no mesh can be made from it.
    assets.Write("Game/Models/Broken.obj", "f 1 2 3\n");
    assets.Write("Game/Textures/Fake.png", "not an image");
    assets.Write("Game/Notes.txt", "plain");
    std::vector<uint8_t> pixels(64 * 32 * 4);
    // A row is 256 bytes, so with a period of 251 each row starts 5 higher than the one before (0,
    // 5, 10 ...), and swapped or flipped rows would show.
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<uint8_t>(i % 251);
    }
    std::filesystem::create_directories(assets.Path() / "Game/Textures");
    ASSERT_TRUE(Engine::WritePng((assets.Path() / "Game/Textures/Rows.png").string(), pixels, 64, 32));

    QuarnTest::TempFolder out;
    const std::string command = std::string(QUARN_BINARY_DIR) + "/quarn-pack " + assets.Path().string() +
                                " " + (out.Path() / "Game.pack").string();
    // The result is zero only if the shell ran and the tool exited with 0.
    ASSERT_EQ(std::system(command.c_str()), 0);
    Framework::PackageFile pack;
    std::string error;
    ASSERT_TRUE(pack.Open(out.Path() / "Game.pack", &error)) << error;
    // ASSERT macros can't be used in a lambda that returns a value, so a failed read is recorded
    // and the test goes on with whatever `bytes` holds.
    const auto entry = [&](const std::string& path) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(pack.Read(path, bytes, &error)) << error;
        return bytes;
    };

    // Entries keep their source path, so the .obj name now leads to binary mesh data.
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
    // The raw pixels take 8192 bytes; a smaller entry, header included, shows that they were
    // compressed.
    EXPECT_LT(texture.size(), pixels.size()) << "deflated";

    const auto text = [](const std::vector<uint8_t>& bytes) {
        return std::string(bytes.begin(), bytes.end());
    };
    EXPECT_EQ(text(entry("Game/Models/Broken.obj")), "f 1 2 3\n");
    EXPECT_EQ(text(entry("Game/Textures/Fake.png")), "not an image");
    EXPECT_EQ(text(entry("Game/Notes.txt")), "plain");
}

} // namespace
