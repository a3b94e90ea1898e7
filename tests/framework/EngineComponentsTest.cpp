#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFile.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/assets/ComponentRegistry.h"
#include "framework/assets/EngineComponents.h"
#include "framework/assets/ObjectTreeReader.h"
#include "framework/resource/ResourceComponent.h"

#include <chrono>
#include <functional>

using namespace Framework;

namespace {

class EngineComponentsTest : public QuarnTest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        RegisterEngineComponents(registry);
        // The resource manager is itself a component on an object in the test world, so the world
        // has to be set up first.
        resource = Engine::GameObject::Create("Resource")->AddComponent<ResourceComponent>();
        resource->SetAssetRoot(assets.Path());
        assets.Write(
            "Game/Materials/Sand.mat",
            R"({"shader": "Lit", "renderQueue": 2450, "properties": {"_Color": [1, 0.5, 0, 1], "_Glossiness": 0.25}})");
        // Two numbers where a colour needs four, so that reading this material fails inside a
        // prefab that is otherwise well formed.
        assets.Write("Game/Materials/Bad.mat", R"({"shader": "Lit", "properties": {"_Color": [1, 0.5]}})");
    }
    // The path is just a label: the bytes come from the argument and no T.prefab is written, but
    // errors begin with this name.
    ObjectTreeResult Read(const std::string& json) {
        return ObjectTreeReader(registry, resource)
            .ReadTemplate("Assets/Game/T.prefab", std::vector<uint8_t>(json.begin(), json.end()));
    }
    QuarnTest::TempFolder assets;
    ComponentRegistry registry;
    ResourceComponent* resource = nullptr;
};

TEST_F(EngineComponentsTest, RenderAndUiComponentsReadTheirFields) {
    const auto result = Read(R"({"name": "Pile", "components": [
        {"type": "MeshFilter", "fields": {"mesh": "Builtin/Box"}},
        {"type": "MeshRenderer", "fields": {"material": "Assets/Game/Materials/Sand.mat", "castShadows": false}}],
      "children": [{"name": "Label", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                     "sizeDelta": [0, 0], "position": [0, 0, 0]},
        "components": [{"type": "Image", "fields": {"color": [0, 0, 0, 0.7], "raycastTarget": false}},
                       {"type": "Text", "fields": {"text": "金币", "fontSize": 32}}]}]})");
    // Stops the test here on failure, since roots[0] below needs a successful read.
    ASSERT_TRUE(result.Ok()) << result.error;
    Engine::GameObject* root = result.roots[0];
    ASSERT_NE(root->GetComponent<Engine::MeshFilter>()->GetMesh(), nullptr);
    auto* renderer = root->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer->GetSharedMaterial(), nullptr);
    EXPECT_EQ(renderer->GetSharedMaterial()->GetShaderName(), "Lit");
    EXPECT_EQ(renderer->GetSharedMaterial()->GetRenderQueue(), 2450);
    EXPECT_FLOAT_EQ(renderer->GetSharedMaterial()->GetFloat("_Glossiness"), 0.25f);
    EXPECT_FALSE(renderer->castShadows);
    // The built-in box comes from no file, so the material alone is listed.
    EXPECT_EQ(result.dependencies, std::vector<std::string>{"Assets/Game/Materials/Sand.mat"});
    Engine::GameObject* label = root->GetChild(0);
    // The child's "type": "RectTransform" replaces the plain transform; the cast gives null if the
    // reader made the ordinary kind.
    auto* rect = dynamic_cast<Engine::RectTransform*>(label->GetTransform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetAnchorMax(), Engine::Vector2(1, 1));
    EXPECT_FALSE(label->GetComponent<Engine::Image>()->raycastTarget);
    EXPECT_EQ(label->GetComponent<Engine::Text>()->fontSize, 32);
}

TEST_F(EngineComponentsTest, MaterialFaultsNameBothFiles) {
    const auto result = Read(
        R"({"components": [{"type": "MeshRenderer", "fields": {"material": "Assets/Game/Materials/Bad.mat"}}]})");
    // The message runs from the outside in: prefab file, place in the prefab, material file, place
    // in the material. Someone fixing it needs the second pair, as the prefab itself is fine.
    EXPECT_EQ(result.error,
              "Assets/Game/T.prefab: /components/0/fields/material: material "
              "Assets/Game/Materials/Bad.mat: /properties/_Color: expected an array of 4 numbers, got 2 "
              "values");
    const auto unknownMesh =
        Read(R"({"components": [{"type": "MeshFilter", "fields": {"mesh": "Builtin/Teapot"}}]})");
    EXPECT_NE(unknownMesh.error.find("/components/0/fields/mesh: "), std::string::npos) << unknownMesh.error;
}

// A list of images is one texture array: the layers in order, all of one size.
TEST_F(EngineComponentsTest, AMaterialReadsAListOfImagesAsTheLayersOfOneTexture) {
    const auto png = [&](const char* name, int size) {
        ASSERT_TRUE(Engine::WritePng((assets.Path() / "Game" / name).string(),
                                     std::vector<uint8_t>(static_cast<size_t>(size * size * 4), 200), size,
                                     size));
    };
    png("A.png", 2);
    png("B.png", 2);
    png("Small.png", 1);
    assets.Write(
        "Game/Materials/Layers.mat",
        R"({"shader": "Quarn/LitUvOffsetLayers", "properties": {"_MainTex": ["Assets/Game/A.png", "Assets/Game/B.png"]}})");
    assets.Write(
        "Game/Materials/Uneven.mat",
        R"({"shader": "Quarn/LitUvOffsetLayers", "properties": {"_MainTex": ["Assets/Game/A.png", "Assets/Game/Small.png"]}})");
    const auto result = Read(
        R"({"components": [{"type": "MeshRenderer", "fields": {"material": "Assets/Game/Materials/Layers.mat"}}]})");
    ASSERT_TRUE(result.Ok()) << result.error;
    const Engine::TexturePtr array =
        result.roots[0]->GetComponent<Engine::MeshRenderer>()->GetSharedMaterial()->GetTexture("_MainTex");
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->layers.size(), 2u);
    EXPECT_EQ(array->GetWidth(), 2);
    EXPECT_EQ(array->layers[1]->GetName(), "Assets/Game/B.png");

    const auto uneven = Read(
        R"({"components": [{"type": "MeshRenderer", "fields": {"material": "Assets/Game/Materials/Uneven.mat"}}]})");
    EXPECT_NE(uneven.error.find(
                  "Uneven.mat: /properties/_MainTex: the layers of a texture array must all be one size"),
              std::string::npos)
        << uneven.error;
}

TEST_F(EngineComponentsTest, AMeshNameWithAPartKeepsOnlyThatGroupOfTheFile) {
    // Two separate triangles: group A uses vertices 1 to 3 near the origin, group B vertices 4 to
    // 6 from (5, 5, 5) on.
    assets.Write("Game/Models/Two.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 5 5 5\nv 6 5 5\nv 5 6 5\n"
                                        "g A\nf 1 2 3\ng B\nf 4 5 6\n");
    const auto result = Read(R"({"children": [
        {"name": "A", "components": [{"type": "MeshFilter", "fields": {"mesh": "Assets/Game/Models/Two.obj#B"}}]},
        {"name": "All", "components": [{"type": "MeshFilter", "fields": {"mesh": "Assets/Game/Models/Two.obj"}}]}]})");
    ASSERT_TRUE(result.Ok()) << result.error;
    const Engine::MeshPtr& part = result.roots[0]->GetChild(0)->GetComponent<Engine::MeshFilter>()->GetMesh();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetVertices().size(), 3u);
    // The part holds its own three vertices, so the face "4 5 6" is renumbered from zero to 0, 1,
    // 2.
    EXPECT_EQ(part->GetIndices(), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(part->GetBounds().min, Engine::Vector3(5, 5, 5)) << "bounds of the part alone";
    EXPECT_EQ(result.roots[0]->GetChild(1)->GetComponent<Engine::MeshFilter>()->GetMesh()->GetSubMeshCount(),
              2);
    // The file is named twice, once with "#B", yet is listed once and without the part name.
    EXPECT_EQ(result.dependencies, std::vector<std::string>{"Assets/Game/Models/Two.obj"});

    const auto missing = Read(
        R"({"components": [{"type": "MeshFilter", "fields": {"mesh": "Assets/Game/Models/Two.obj#C"}}]})");
    EXPECT_NE(missing.error.find("mesh 'Assets/Game/Models/Two.obj#C': no group named 'C'"),
              std::string::npos)
        << missing.error;
}

// A loose OBJ comes from the mesh cooked beside it only while that file is current; one that is
// stale, made from other contents or damaged is passed over with a warning that names it, and
// the OBJ is parsed as before.
TEST_F(EngineComponentsTest, ALooseObjIsReadFromItsCookedMeshOnlyWhileThatIsCurrent) {
    namespace fs = std::filesystem;
    const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    const auto stamp = [](const std::string& text) {
        return Engine::MeshSource::Of(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    };
    // The cooked stand-in is a quad: four vertices say it was used, three that the OBJ was parsed.
    Engine::Mesh quad("Quad");
    quad.SetData({{}, {}, {}, {}}, {0, 1, 2, 0, 2, 3}, {{0, 6, ""}});
    const auto cooked = [&](const Engine::MeshSource& source) {
        const std::vector<uint8_t> bytes = Engine::MeshFile::Write(quad, source);
        return std::string(bytes.begin(), bytes.end());
    };
    const std::string current = cooked(stamp(triangle));
    struct Case {
        const char* what;
        std::function<void(const fs::path& cookedFile)> make; // null: no cooked file
        size_t vertices;
        const char* warning; // null: none
    };
    const auto write = [](const std::string& bytes) {
        return [bytes](const fs::path& file) { std::ofstream(file, std::ios::binary) << bytes; };
    };
    const Case cases[] = {
        {"current", write(current), 4, nullptr},
        {"none", nullptr, 3, nullptr},
        {"older than its source",
         [&](const fs::path& file) {
             write(current)(file);
             fs::last_write_time(file, fs::last_write_time(fs::path(file).replace_extension(".obj")) -
                                           std::chrono::seconds(10));
         },
         3, "is older than its source"},
        {"made from other contents", write(cooked(stamp(triangle + "\n"))), 3, "other contents"},
        {"damaged", write(current.substr(0, current.size() - 5)), 3, "is damaged"},
        {"not a mesh file", write("QMSH\x01"), 3, "not a mesh file"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "Game/Models/Tri" + std::to_string(n++);
        assets.Write(name + ".obj", triangle);
        const fs::path cookedFile = assets.Path() / (name + ".qmesh");
        if (c.make) {
            c.make(cookedFile);
        }
        log.Clear();
        const auto result = Read(R"({"components": [{"type": "MeshFilter", "fields": {"mesh": "Assets/)" +
                                 name + R"(.obj"}}]})");
        ASSERT_TRUE(result.Ok()) << result.error;
        const Engine::MeshPtr& mesh = result.roots[0]->GetComponent<Engine::MeshFilter>()->GetMesh();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->GetVertices().size(), c.vertices);
        if (c.warning) {
            EXPECT_TRUE(log.ContainsPart(c.warning)) << testing::PrintToString(log.Texts());
            EXPECT_TRUE(log.ContainsPart(cookedFile.string())) << "names the file to rebuild";
        } else {
            EXPECT_TRUE(log.Texts().empty()) << testing::PrintToString(log.Texts());
        }
    }
}

} // namespace
