// A lit field of instanced tiles with shadows, a few primitives and a hand-made UI panel,
// rendered off screen into a PNG:  example_field [FILE.png] [--size WxH]
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shaders.h"
#include "engine/render/UiDrawList.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Builds a small demo scene, runs it for a set number of frames and leaves a screenshot.
// Command-line options are settled first, then the application starts, and only then are the scene
// objects created and the UI builder registered. The tile component sorts its matrices into two
// lists once and submits them again on each update, while the other shapes are scene objects with
// mesh renderers. The UI is a plain list of coloured rectangles in pixels, measured from the
// bottom left.
constexpr int FIELD = 60; // tiles a side: 3600 tiles

// Draws the tile field every frame, in batches of at most 1023.
class TileField : public ComponentT<TileField> {
public:
    MeshPtr mesh = Primitives::RoundedSlab({0.96f, 0.3f, 0.96f}, 0.12f);
    MaterialPtr grass = MakeMaterial(Shaders::LIT, {0.45f, 0.78f, 0.3f, 1}, nullptr, "Grass");
    MaterialPtr sand = MakeMaterial(Shaders::LIT, {0.95f, 0.82f, 0.5f, 1}, nullptr, "Sand");
    std::vector<Matrix4> grassTiles, sandTiles;

    void Start() override {
        for (int x = 0; x < FIELD; ++x) {
            for (int z = 0; z < FIELD; ++z) {
                // Centres the field on the origin: x and z run from -30 to 29. The y of -0.15 is
                // half the slab's height of 0.3.
                const Vector3 p{x - FIELD / 2.0f, -0.15f, z - FIELD / 2.0f};
                // Makes a checkerboard of 5 x 5 patches. Tile (7, 3) gives 1 + 0 = 1 and is sand;
                // tile (7, 8) gives 1 + 1 = 2 and is grass. Each list ends up with 1800 tiles.
                const bool isSand = ((x / 5) + (z / 5)) % 2 == 1;
                (isSand ? sandTiles : grassTiles).push_back(Math::TRS(p, Math::Identity(), {1, 1, 1}));
            }
        }
        Graphics::Prepare(mesh);
    }
    void Update() override {
        DrawBatches(grass, grassTiles);
        DrawBatches(sand, sandTiles);
    }

private:
    void DrawBatches(const MaterialPtr& material, const std::vector<Matrix4>& tiles) {
        // A list of 1800 tiles goes out as one batch of 1023 and one of 777; an empty list draws
        // nothing.
        for (size_t first = 0; first < tiles.size(); first += Graphics::MAX_INSTANCES) {
            const int count =
                static_cast<int>(std::min<size_t>(Graphics::MAX_INSTANCES, tiles.size() - first));
            Graphics::DrawMeshInstanced(mesh, 0, material, tiles.data() + first, count, nullptr, false, true);
        }
    }
};

GameObject* AddShape(const char* name, const MeshPtr& mesh, const MaterialPtr& material,
                     const Vector3& position) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    go->AddComponent<MeshFilter>(mesh);
    go->AddComponent<MeshRenderer>(material);
    return go;
}

// A checker atlas of 4 x 4 frames, to show a frame picked by "_UvOffset".
TexturePtr MakeAtlas() {
    auto atlas = std::make_shared<Texture>(64, 64, "atlas");
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Pixels are stored row by row with four bytes each, so (16, 0) starts at byte 64.
            uint8_t* p = &atlas->Pixels()[static_cast<size_t>(y * 64 + x) * 4];
            // Frames are 16 pixels square and numbered 0 to 15 along each row: pixel (40, 20) lies
            // in frame 2 + 4 = 6. Even frame 15 keeps the colours below within a byte, with red
            // 230 and green 80.
            const int frame = (x / 16) + (y / 16) * 4;
            p[0] = static_cast<uint8_t>(80 + frame * 10);
            p[1] = static_cast<uint8_t>(200 - frame * 8);
            p[2] = static_cast<uint8_t>(((x / 4 + y / 4) % 2) ? 230 : 120);
            p[3] = 255;
        }
    }
    // Keeps texels unblended, so colours from a neighbouring frame do not bleed in at the frame's
    // edge.
    atlas->filter = TextureFilter::Point;
    return atlas;
}

void BuildScene() {
    GameObject* rig = GameObject::Create("Main Camera");
    rig->GetTransform()->SetPosition({0, 16, -14});
    rig->GetTransform()->SetEulerAngles({45, 0, 0});
    rig->AddComponent<Camera>()->fieldOfView = 50;

    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform()->SetEulerAngles({55, -35, 0});
    auto* light = sun->AddComponent<DirectionalLight>();
    light->intensity = 0.75f;
    light->ambientColor = {0.5f, 0.52f, 0.6f, 1};

    GameObject::Create("Field")->AddComponent<TileField>();

    AddShape("Box", Primitives::Box({1.5f, 1.5f, 1.5f}), MakeMaterial(Shaders::LIT, {0.95f, 0.45f, 0.25f, 1}),
             {-4, 0.75f, 0});
    AddShape("Ball", Primitives::Sphere(0.8f), MakeMaterial(Shaders::LIT, {0.3f, 0.6f, 0.95f, 1}),
             {-1.5f, 0.8f, 2});
    AddShape("Pillar", Primitives::Cylinder(0.5f, 2.5f), MakeMaterial(Shaders::LIT, {0.9f, 0.9f, 0.85f, 1}),
             {1.5f, 1.25f, 3});
    AddShape("Tree", Primitives::Cone(1, 2.5f), MakeMaterial(Shaders::LIT, {0.2f, 0.55f, 0.25f, 1}),
             {4, 1.25f, 1});
    AddShape("Digger", Primitives::Capsule(0.45f, 1.6f), MakeMaterial(Shaders::LIT, {0.98f, 0.8f, 0.2f, 1}),
             {0, 0.8f, -2});

    // A building half way through its build-up, glowing.
    auto building = std::make_shared<Material>(Shaders::BUILD_DISSOLVE, "Building");
    building->SetMainColor({0.85f, 0.6f, 0.45f, 1});
    GameObject* house = AddShape("House", Primitives::Box({2.5f, 2.5f, 2.5f}), building, {5, 1.25f, 6});
    MaterialPropertyBlock block;
    block.SetFloat("_alphaclamp", 0.6f);
    block.SetColor("_color", {0.4f, 0.9f, 1, 0.6f});
    house->GetComponent<MeshRenderer>()->SetPropertyBlock(block);

    // A hole layer showing frame (0.5, 0.25) of its atlas.
    auto rock = MakeMaterial(Shaders::LIT_UV_OFFSET, {1, 1, 1, 1}, MakeAtlas(), "Rock");
    // Raised by 0.02 so that the flat quad does not lie in the same plane as the tile tops and
    // flicker against them.
    GameObject* hole = AddShape("Hole", Primitives::Quad(2.5f, 2.5f), rock, {-4, 0.02f, 5});
    // The block is reused, so the house's values are removed before the hole's offset is set.
    block.Clear();
    // A frame spans a quarter of the atlas, so this moves two frames along u and one along v.
    block.SetVector("_UvOffset", {0.5f, 0.25f, 0, 0});
    hole->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
    Graphics::PrepareBuiltInShaders();
}

// Appends one rectangle (x, y, w, h in pixels) as a command of its own.
void AddRect(UiDrawList& list, float x, float y, float w, float h, glm::u8vec4 color, glm::ivec4 clip = {},
             bool grey = false) {
    // Taken before the vertices are added, so the indices point at this rectangle's own corners.
    // For a second rectangle base is 4 and the two triangles are 4, 5, 6 and 4, 6, 7.
    const uint32_t base = static_cast<uint32_t>(list.vertices.size());
    list.vertices.push_back({{x, y}, {0, 0}, color});
    list.vertices.push_back({{x + w, y}, {1, 0}, color});
    list.vertices.push_back({{x + w, y + h}, {1, 1}, color});
    list.vertices.push_back({{x, y + h}, {0, 1}, color});
    UiDrawCommand cmd;
    // Must be read before the six indices are appended, or the command would start past its own
    // triangles.
    cmd.firstIndex = static_cast<uint32_t>(list.indices.size());
    cmd.indexCount = 6;
    cmd.clip = clip;
    cmd.grey = grey;
    list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    list.commands.push_back(cmd);
}

// A top bar with an experience bar, and a button at the bottom.
void BuildUi(UiDrawList& list) {
    const float w = static_cast<float>(Screen::GetWidth());
    const float h = static_cast<float>(Screen::GetHeight());
    // y grows upward, so the panel's top edge is at h - 110 + 94 = h - 16, matching the margin of
    // 16 at the sides.
    AddRect(list, 16, h - 110, w - 32, 94, {20, 30, 60, 170});
    AddRect(list, 36, h - 60, w - 72, 22, {255, 255, 255, 90});
    // The fill is the whole bar clipped to 65 %, as a progress bar does it.
    AddRect(list, 36, h - 60, w - 72, 22, {255, 200, 40, 255},
            {36, static_cast<int>(h) - 60, static_cast<int>((w - 72) * 0.65f), 22});
    AddRect(list, 36, h - 98, 120, 28, {250, 210, 60, 255});
    // Ends 36 pixels from the right edge, mirroring the box on the left, and is the one rectangle
    // flagged grey.
    AddRect(list, w - 156, h - 98, 120, 28, {240, 170, 110, 255}, {}, true);
    AddRect(list, w / 2 - 110, 60, 220, 80, {60, 190, 90, 240});
    AddRect(list, w / 2 - 100, 68, 200, 12, {30, 120, 50, 200});
}

} // namespace

int main(int argc, char** argv) {
    AppOptions options;
    // Set before parsing, so that options on the command line can replace these defaults.
    options.screenshotPath = "field.png";
    options.frames = 2;
    // Keeps the program name in front because ParseArguments takes a list shaped like argv.
    // Everything that is not a PNG name is passed on to it.
    std::vector<const char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The length test leaves a bare ".png" to the parser. If several names are given, the last
        // one wins.
        if (arg.size() > 4 && arg.ends_with(".png")) {
            options.screenshotPath = arg;
        } else {
            rest.push_back(argv[i]);
        }
    }
    std::string error;
    if (!Application::ParseArguments(static_cast<int>(rest.size()), rest.data(), options, error)) {
        Log::Error("{}", error);
        return 2;
    }
    // Parsing can change the path, so the default is put back if it comes out empty.
    options.screenshotPath = options.screenshotPath.empty() ? "field.png" : options.screenshotPath;
    Application app(options);
    if (!app.Start()) {
        return 1;
    }
    // Waits for a successful Start, since building the scene also prepares shaders for drawing.
    BuildScene();
    UiOverlay::SetBuilder(BuildUi);
    const int code = app.Run();
    // The builder is removed and the scene emptied while app still exists, as it is destroyed only
    // on return.
    UiOverlay::SetBuilder(nullptr);
    Runtime::Reset();
    return code;
}
