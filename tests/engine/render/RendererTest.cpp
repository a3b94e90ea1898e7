#include "RenderTestSupport.h"

#include "engine/render/DirectionalLight.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shaders.h"

#include <algorithm>
#include <functional>
#include <tuple>

using namespace Engine;

namespace {

class RendererTest : public QuarnTest::RenderTest {
protected:
    GameObject* MakeCube(const std::string& name, int layer, const MaterialPtr& material) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->AddComponent<MeshFilter>(cube);
        go->AddComponent<MeshRenderer>(material);
        return go;
    }
    MeshPtr cube = Primitives::Box();
    MaterialPtr lit = MakeMaterial(Shaders::LIT, {1, 0, 0, 1}, nullptr, "Red");
};

TEST_F(RendererTest, InstancedDrawsAreCappedAt1023PerCall) {
    MakeCamera();
    const std::vector<Matrix4> matrices(1024, Matrix4(1.0f));
    Graphics::DrawMeshInstanced(cube, 0, lit, matrices, 1023);
    Step();
    ASSERT_EQ(Recorded().GetDraws().size(), 1u);
    EXPECT_EQ(Recorded().GetDraws()[0].instanceCount, 1023);

    // 1024 instances take two calls: a full one and one of a single instance.
    Graphics::DrawMeshInstanced(cube, 0, lit, matrices.data(), 1023);
    Graphics::DrawMeshInstanced(cube, 0, lit, matrices.data() + 1023, 1);
    Step();
    ASSERT_EQ(Recorded().GetDraws().size(), 2u);
    EXPECT_EQ(Recorded().GetDraws()[0].instanceCount, 1023);
    EXPECT_EQ(Recorded().GetDraws()[1].instanceCount, 1);

    // Asking for 1024 in one call is an error, not a crash, and draws nothing.
    Graphics::DrawMeshInstanced(cube, 0, lit, matrices, 1024);
    Step();
    EXPECT_TRUE(Recorded().GetDraws().empty());
    EXPECT_TRUE(log.ContainsPart("1024 instances asked for, at most 1023"));
}

TEST_F(RendererTest, BadInstancedCallsAreRefused) {
    MakeCamera();
    const std::vector<Matrix4> matrices(4, Matrix4(1.0f));
    Graphics::DrawMeshInstanced(nullptr, 0, lit, matrices, 4);
    Graphics::DrawMeshInstanced(cube, 1, lit, matrices, 4);
    Graphics::DrawMeshInstanced(cube, 0, lit, matrices, 5);
    Step();
    EXPECT_TRUE(Recorded().GetDraws().empty());
    EXPECT_TRUE(log.ContainsPart("no mesh"));
    EXPECT_TRUE(log.ContainsPart("has no sub-mesh 1"));
    EXPECT_TRUE(log.ContainsPart("only 4 matrices"));
}

TEST_F(RendererTest, InstancedDrawsLastOneFrameAndKeepTheirSettings) {
    MakeCamera();
    MaterialPropertyBlock block;
    block.SetVector("_UvOffset", {0.25f, 0.5f, 0, 0});
    Matrix4 m(1.0f);
    m[3] = Vector4(1, 0, 7, 1);
    Graphics::DrawMeshInstanced(cube, 0, lit, &m, 1, &block, false, true, 0);
    block.Clear(); // the draw took a copy
    Step();
    ASSERT_EQ(Recorded().GetDraws().size(), 1u);
    const DrawRecord& r = Recorded().GetDraws()[0];
    EXPECT_FALSE(r.castShadows);
    EXPECT_TRUE(r.receiveShadows);
    EXPECT_EQ(r.block.GetVector("_UvOffset"), Vector4(0.25f, 0.5f, 0, 0));
    EXPECT_EQ(r.firstPosition, Vector3(1, 0, 7));
    Step();
    EXPECT_TRUE(Recorded().GetDraws().empty());
}

TEST_F(RendererTest, CamerasDrawInDepthOrderWhatTheirMaskSees) {
    Camera* ui = MakeCamera({}, 10);
    ui->cullingMask = LayerMask::Bit(LayerMask::UI);
    Camera* world = MakeCamera({}, 0);
    world->cullingMask =
        LayerMask::EVERYTHING & ~LayerMask::Bit(LayerMask::UI) & ~LayerMask::Bit(LayerMask::UI_MODEL);
    Camera* model = MakeCamera({}, -5);
    model->cullingMask = LayerMask::Bit(LayerMask::UI_MODEL);
    model->SetTargetTexture(std::make_shared<Texture>(128, 128, "model"));

    MakeCube("ground", LayerMask::DEFAULT, lit);
    MakeCube("label", LayerMask::UI, lit);
    MakeCube("preview", LayerMask::UI_MODEL, lit);
    GameObject* hidden = MakeCube("hidden", LayerMask::DEFAULT, lit);
    hidden->SetActive(false);
    const Matrix4 m(1.0f);
    Graphics::DrawMeshInstanced(cube, 0, lit, &m, 1, nullptr, true, true, LayerMask::UI);
    Step();

    ASSERT_EQ(Recorded().GetViews().size(), 3u);
    EXPECT_EQ(Recorded().GetViews()[0].target, model->targetTexture.get());
    std::vector<std::pair<int, int>> seen; // (view, layer)
    for (const DrawRecord& r : Recorded().GetDraws()) {
        seen.emplace_back(r.viewIndex, r.layer);
    }
    // The label and the Graphics draw on the UI layer share one draw.
    const std::vector<std::pair<int, int>> expected{
        {0, LayerMask::UI_MODEL}, {1, LayerMask::DEFAULT}, {2, LayerMask::UI}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Recorded().GetDraws()[2].instanceCount, 2);
}

TEST_F(RendererTest, ViewsOfTheScreenTakeTheSceneSizeAndTargetsKeepTheirs) {
    Camera* world = MakeCamera({}, 0);
    Camera* model = MakeCamera({}, -5);
    model->SetTargetTexture(std::make_shared<Texture>(128, 128, "model"));
    MakeCube("ground", LayerMask::DEFAULT, lit);
    renderer->GetRenderScale().SetPixelCap(540 * 1140 / 4);
    Step();

    ASSERT_EQ(Recorded().GetViews().size(), 2u);
    EXPECT_EQ(Recorded().GetSceneSize(), glm::ivec2(270, 570));
    EXPECT_EQ(glm::ivec2(Recorded().GetViews()[0].width, Recorded().GetViews()[0].height),
              glm::ivec2(128, 128));
    EXPECT_EQ(glm::ivec2(Recorded().GetViews()[1].width, Recorded().GetViews()[1].height),
              glm::ivec2(270, 570));
    // What the camera shows of the world does not change with the pixels it is drawn with.
    EXPECT_FLOAT_EQ(world->GetAspect(), 540.0f / 1140.0f);
}

TEST_F(RendererTest, PropertyBlocksVaryOneRendererWithoutTouchingTheMaterial) {
    MakeCamera();
    auto rock = std::make_shared<Material>(Shaders::LIT_UV_OFFSET, "Rock");
    MeshRenderer* a = MakeCube("a", 0, rock)->GetComponent<MeshRenderer>();
    MeshRenderer* b = MakeCube("b", 0, rock)->GetComponent<MeshRenderer>();
    MaterialPropertyBlock block;
    block.SetVector("_UvOffset", {0.75f, 0.25f, 0, 0});
    a->SetPropertyBlock(block);
    block.SetVector("_UvOffset", {0, 0, 0, 0}); // the renderer keeps its own copy
    Step();

    EXPECT_FALSE(rock->HasProperty("_UvOffset"));
    // Still one shared material, drawn once for both with a's offset on its instance.
    ASSERT_EQ(Recorded().GetDraws().size(), 1u);
    EXPECT_EQ(Recorded().GetDraws()[0].material, rock.get());
    EXPECT_EQ(Recorded().GetDraws()[0].firstUvOffset, Vector4(0.75f, 0.25f, 0, 0));
    MaterialPropertyBlock readBack;
    a->GetPropertyBlock(readBack);
    EXPECT_EQ(readBack.GetVector("_UvOffset"), Vector4(0.75f, 0.25f, 0, 0));
    b->GetPropertyBlock(readBack);
    EXPECT_TRUE(readBack.IsEmpty());
}

// "_UvOffset" w (a layered texture's layer) reaches the instance unless the instance spins.
TEST_F(RendererTest, AnInstanceKeepsItsLayerUnlessItSpins) {
    MakeCamera();
    auto rock = std::make_shared<Material>(Shaders::LIT_UV_OFFSET_LAYERS, "Rock");
    MeshRenderer* a = MakeCube("a", 0, rock)->GetComponent<MeshRenderer>();
    MaterialPropertyBlock block;
    block.SetVector("_UvOffset", {0.25f, 0.5f, 7, 1});
    a->SetPropertyBlock(block);
    Step();
    ASSERT_EQ(Recorded().GetDraws().size(), 1u);
    EXPECT_EQ(Recorded().GetDraws()[0].firstUvOffset, Vector4(0.25f, 0.5f, 0, 1));
    a->SetSpin(90, 2.5f);
    Step();
    ASSERT_EQ(Recorded().GetDraws().size(), 1u);
    EXPECT_FLOAT_EQ(Recorded().GetDraws()[0].firstUvOffset.z, Math::DEG2RAD * 90);
    EXPECT_FLOAT_EQ(Recorded().GetDraws()[0].firstUvOffset.w, 2.5f);
}

// A renderer's draw is kept between frames: each change to what it is made of shows in the
// next frame's draw, and nothing else does.
TEST_F(RendererTest, ARenderersKeptDrawFollowsEveryChangeToWhatItIsMadeOf) {
    MakeCamera();
    GameObject* go = MakeCube("a", 0, lit);
    MeshRenderer* renderer = go->GetComponent<MeshRenderer>();
    go->GetTransform()->SetPosition({0, 0, 5});
    Step();
    ASSERT_EQ(Recorded().GetDraws().size(), 1u);

    auto blue = MakeMaterial(Shaders::LIT, {0, 0, 1, 1}, nullptr, "Blue");
    MeshPtr other = Primitives::Box();
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void(const DrawRecord&)> check;
    };
    const std::vector<Case> cases = {
        {"moved",
         [&] {
             go->GetTransform()->SetPosition({1, 0, 6});
         },
         [](const DrawRecord& r) { EXPECT_EQ(r.firstPosition, Vector3(1, 0, 6)); }},
        {"parent moved",
         [&] {
             GameObject* parent = GameObject::Create("parent");
             go->GetTransform()->SetParent(parent->GetTransform(), false);
             parent->GetTransform()->SetPosition({0, 1, 0});
         },
         [](const DrawRecord& r) { EXPECT_EQ(r.firstPosition, Vector3(1, 1, 6)); }},
        {"material colour",
         [&] {
             lit->SetMainColor({0, 1, 0, 1});
         },
         [](const DrawRecord& r) { EXPECT_EQ(r.firstColor, Vector4(0, 1, 0, 1)); }},
        {"material swapped", [&] { renderer->SetSharedMaterial(blue); },
         [&](const DrawRecord& r) {
             EXPECT_EQ(r.material, blue.get());
             EXPECT_EQ(r.firstColor, Vector4(0, 0, 1, 1));
         }},
        {"block",
         [&] {
             MaterialPropertyBlock block;
             block.SetColor("_Color", {1, 1, 0, 1});
             renderer->SetPropertyBlock(block);
         },
         [](const DrawRecord& r) { EXPECT_EQ(r.firstColor, Vector4(1, 1, 0, 1)); }},
        {"mesh swapped", [&] { go->GetComponent<MeshFilter>()->SetMesh(other); },
         [&](const DrawRecord& r) { EXPECT_EQ(r.mesh, other.get()); }},
        {"shadows off", [&] { renderer->castShadows = false; },
         [](const DrawRecord& r) { EXPECT_FALSE(r.castShadows); }},
        {"layer", [&] { go->SetLayer(3); }, [](const DrawRecord& r) { EXPECT_EQ(r.layer, 3); }},
        {"spin", [&] { renderer->SetSpin(90, 2.5f); },
         [](const DrawRecord& r) {
             EXPECT_FLOAT_EQ(r.firstUvOffset.z, Math::DEG2RAD * 90);
             EXPECT_EQ(r.firstUvOffset.w, 2.5f);
         }},
        {"spin stopped", [&] { renderer->StopSpin(); },
         [](const DrawRecord& r) { EXPECT_EQ(r.firstUvOffset, Vector4(0, 0, 0, 0)); }},
        {"nothing", [] {}, [&](const DrawRecord& r) { EXPECT_EQ(r.firstPosition, Vector3(1, 1, 6)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        Step();
        ASSERT_EQ(Recorded().GetDraws().size(), 1u);
        c.check(Recorded().GetDraws()[0]);
    }
    // A mesh emptied draws nothing.
    other->SetData({}, {});
    Step();
    EXPECT_TRUE(Recorded().GetDraws().empty());
}

TEST_F(RendererTest, TheKeptCandidateTableFollowsRenderersThatComeGoAndChangePlace) {
    // Every cube has a material of its own, so each is one draw, named by its material.
    MakeCamera();
    std::vector<GameObject*> cubes;
    auto make = [&](int n) {
        auto material = MakeMaterial(Shaders::LIT, {1, 1, 1, 1}, nullptr, "m" + std::to_string(n));
        GameObject* go = MakeCube("c" + std::to_string(n), 0, material);
        go->GetTransform()->SetPosition({static_cast<float>(n % 5) - 2, 0, 8.0f + static_cast<float>(n)});
        cubes.push_back(go);
        return go;
    };
    for (int n = 0; n < 6; ++n) {
        make(n);
    }
    MeshPtr twoParts = Primitives::Box();
    Matrix4 queued(1.0f);
    queued[3] = Vector4(0, 1, 9, 1);
    bool drawQueued = false;
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"first disabled: all behind it change place", [&] { cubes[0]->SetActive(false); }},
        {"one in the middle destroyed",
         [&] {
             GameObject::DestroyImmediate(cubes[2]);
             cubes.erase(cubes.begin() + 2);
         }},
        {"a new one made", [&] { make(6); }},
        {"first enabled again, at the end", [&] { cubes[0]->SetActive(true); }},
        {"one moves while another goes",
         [&] {
             cubes[1]->GetTransform()->SetPosition({1, 1, 12});
             cubes[3]->SetActive(false);
         }},
        {"a mesh gains a sub-mesh",
         [&] {
             const MeshPtr box = Primitives::Box(); // held: the mesh lives as long as its pointer
             const uint32_t half = static_cast<uint32_t>(box->GetIndices().size() / 2);
             twoParts->SetData(box->GetVertices(), box->GetIndices(),
                               {SubMesh{0, half, {}}, SubMesh{half, half, {}}});
             cubes[1]->GetComponent<MeshFilter>()->SetMesh(twoParts);
             MeshRenderer* two = cubes[1]->GetComponent<MeshRenderer>();
             two->SetSharedMaterials(
                 {two->GetSharedMaterial(), MakeMaterial(Shaders::LIT, {1, 1, 1, 1}, nullptr, "second")});
         }},
        {"a Graphics draw beside them", [&] { drawQueued = true; }},
        {"the mesh emptied and the Graphics draw gone",
         [&] {
             twoParts->SetData({}, {});
             drawQueued = false;
         }},
        {"a material swapped behind a disabled one",
         [&] {
             cubes[4]->GetComponent<MeshRenderer>()->SetSharedMaterial(
                 MakeMaterial(Shaders::LIT, {1, 1, 1, 1}, nullptr, "swapped"));
         }},
        {"nothing", [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        if (drawQueued) {
            Graphics::DrawMeshInstanced(cube, 0, lit, &queued, 1, nullptr, true, true, 0);
        }
        Step();
        // What each live cube would draw, sub-mesh by sub-mesh.
        std::vector<std::tuple<std::string, int, Vector3>> expected, drawn;
        for (GameObject* go : cubes) {
            const Mesh& mesh = *go->GetComponent<MeshFilter>()->GetMesh();
            if (!go->IsActiveInHierarchy() || mesh.GetIndices().empty()) {
                continue;
            }
            for (int sub = 0; sub < mesh.GetSubMeshCount(); ++sub) {
                expected.emplace_back(go->GetComponent<MeshRenderer>()->GetMaterialFor(sub)->GetName(), sub,
                                      go->GetTransform()->GetPosition());
            }
        }
        if (drawQueued) {
            expected.emplace_back("Red", 0, Vector3(0, 1, 9));
        }
        for (const DrawRecord& r : Recorded().GetDraws()) {
            EXPECT_EQ(r.instanceCount, 1);
            drawn.emplace_back(r.materialName, r.subMesh, r.firstPosition);
        }
        // Material names are unique: they order the lists.
        const auto byName = [](const auto& a, const auto& b) {
            return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
        };
        std::sort(expected.begin(), expected.end(), byName);
        std::sort(drawn.begin(), drawn.end(), byName);
        EXPECT_EQ(drawn, expected);
    }
}

TEST_F(RendererTest, OwnMaterialCopyKeepsTheNameAsPrefix) {
    auto building = std::make_shared<Material>(Shaders::BUILD_DISSOLVE, "Building");
    building->SetColor("_color", {0.3f, 0.8f, 1, 1});
    GameObject* go = MakeCube("house", 0, building);
    auto* renderer = go->GetComponent<MeshRenderer>();
    MaterialPtr own = renderer->GetMaterial();
    EXPECT_NE(own, building);
    EXPECT_EQ(renderer->GetMaterial(), own); // made once
    EXPECT_TRUE(own->NameStartsWith(building->GetName()));
    own->SetFloat("_alphaclamp", 0.4f);
    EXPECT_FALSE(building->HasProperty("_alphaclamp"));
    // A clone shares the copy until it asks for one of its own.
    auto* cloneRenderer = GameObject::Instantiate(go)->GetComponent<MeshRenderer>();
    EXPECT_EQ(cloneRenderer->GetSharedMaterial(), own);
    EXPECT_NE(cloneRenderer->GetMaterial(), own);
}

TEST_F(RendererTest, NothingIsDrawnWhileDrawingIsOff) {
    MakeCamera();
    MakeCube("a", 0, lit);
    renderer->SetDrawingEnabled(false);
    const Matrix4 m(1.0f);
    Graphics::DrawMesh(cube, m, lit);
    Step(3);
    EXPECT_EQ(Recorded().GetFrameCount(), 0);
    renderer->SetDrawingEnabled(true);
    Step();
    EXPECT_EQ(Recorded().GetFrameCount(), 1);
    EXPECT_EQ(Recorded().GetDraws().size(), 1u); // the queued draw was dropped with its frame
}

TEST_F(RendererTest, TransparentDrawsComeLastBackToFront) {
    MakeCamera({0, 0, 0});
    auto glass = std::make_shared<Material>(Shaders::UNLIT_TRANSPARENT, "Glass");
    auto smoke = std::make_shared<Material>(Shaders::UNLIT_TRANSPARENT, "Smoke");
    EXPECT_TRUE(glass->IsTransparent());
    MakeCube("near", 0, glass)->GetTransform()->SetPosition({0, 0, 2});
    MakeCube("between", 0, smoke)->GetTransform()->SetPosition({0, 0, 5});
    MakeCube("far", 0, glass)->GetTransform()->SetPosition({0, 0, 9});
    MakeCube("solid", 0, lit)->GetTransform()->SetPosition({0, 0, 20});
    Step();
    std::vector<float> order;
    for (const DrawRecord& r : Recorded().GetDraws()) {
        order.push_back(r.firstPosition.z);
    }
    // The two glass cubes share a material but not a draw: the smoke lies between them.
    EXPECT_EQ(order, (std::vector<float>{20, 9, 5, 2}));
}

TEST_F(RendererTest, RenderersThatDrawAlikeShareOneInstancedDraw) {
    MakeCamera({0, 0, 0});
    GameObject::Create("Sun")->AddComponent<DirectionalLight>();
    auto rock = std::make_shared<Material>(Shaders::LIT_UV_OFFSET, "Rock");
    auto building = std::make_shared<Material>(Shaders::BUILD_DISSOLVE, "Building");
    for (int i = 0; i < 5; ++i) {
        MeshRenderer* r = MakeCube("rock", i % 2, rock)->GetComponent<MeshRenderer>();
        MaterialPropertyBlock block;
        block.SetColor("_Color", {1, 0, 0, 0.1f * static_cast<float>(i)});
        block.SetVector("_UvOffset", {0.25f * static_cast<float>(i), 0, 0, 0});
        r->SetPropertyBlock(block);
    }
    // A block that sets more than colour and UV offset keeps its renderer apart.
    MeshRenderer* rising = MakeCube("rising", 0, building)->GetComponent<MeshRenderer>();
    MaterialPropertyBlock dissolve;
    dissolve.SetFloat("_alphaclamp", 0.5f);
    rising->SetPropertyBlock(dissolve);
    MakeCube("built", 0, building);
    MakeCube("shadowless", 0, rock)->GetComponent<MeshRenderer>()->castShadows = false;
    Step();

    std::vector<std::pair<std::string, int>> draws;
    for (const DrawRecord& r : Recorded().GetDraws()) {
        draws.emplace_back(r.materialName, r.instanceCount);
    }
    EXPECT_EQ(draws.size(), 4u);
    EXPECT_EQ(std::count(draws.begin(), draws.end(), std::make_pair(std::string("Rock"), 5)), 1);
    EXPECT_EQ(std::count(draws.begin(), draws.end(), std::make_pair(std::string("Rock"), 1)), 1);
    EXPECT_EQ(std::count(draws.begin(), draws.end(), std::make_pair(std::string("Building"), 1)), 2);
    for (const DrawRecord& r : Recorded().GetDraws()) {
        if (r.instanceCount == 5) {
            // Each instance keeps its own colour and offset; the first made comes first.
            EXPECT_EQ(r.firstColor, Vector4(1, 0, 0, 0));
            EXPECT_EQ(r.firstUvOffset, Vector4(0, 0, 0, 0));
        }
    }
    // Eight objects in four draws, each drawn in the shadow pass too but the shadowless one:
    // there all seven cubes are one draw, as that pass writes depth only, whatever the material.
    const RenderStats& stats = renderer->GetStats();
    EXPECT_EQ(stats.instances, 8 + 7);
    EXPECT_EQ(stats.drawCalls, 4 + 1);
    EXPECT_EQ(stats.triangles, 12 * stats.instances);
}

TEST_F(RendererTest, WhatTheCameraCannotSeeIsNotDrawnButStillCastsItsShadowWhereItFallsInSight) {
    MakeCamera({0, 0, 0});
    DirectionalLight* sun = GameObject::Create("Sun")->AddComponent<DirectionalLight>();
    // Light falling down and towards +x: shadows fall that way.
    sun->GetTransform()->SetForward({1, -1, 0});
    auto glass = std::make_shared<Material>(Shaders::UNLIT_TRANSPARENT, "Glass");
    MakeCube("seen", 0, lit)->GetTransform()->SetPosition({0, 0, 10});
    // Out of sight on the left, high: its shadow falls across the seen floor's height in view.
    MakeCube("left", 0, lit)->GetTransform()->SetPosition({-8, 3, 10});
    // Out of sight on the right: its shadow falls further right, never in view.
    MakeCube("right", 0, lit)->GetTransform()->SetPosition({8, 0, 10});
    MakeCube("behind", 0, lit)->GetTransform()->SetPosition({0, 0, -10});
    // High up far aside: its long shadow still ends well left of the view.
    MakeCube("far aside", 0, lit)->GetTransform()->SetPosition({-80, 40, 10});
    GameObject* shadowless = MakeCube("shadowless", 0, lit);
    shadowless->GetTransform()->SetPosition({-8, 3, 12});
    shadowless->GetComponent<MeshRenderer>()->castShadows = false;
    MakeCube("glass aside", 0, glass)->GetTransform()->SetPosition({-40, 0, 10});
    // Its corner pokes into the view although its centre lies outside.
    MakeCube("edge", 0, glass)->GetTransform()->SetPosition({2.0f, 0, 5});
    Step();

    std::vector<std::pair<std::string, Vector3>> drawn;
    for (const DrawRecord& r : Recorded().GetDraws()) {
        drawn.emplace_back(r.materialName, r.firstPosition);
    }
    const std::vector<std::pair<std::string, Vector3>> expected = {{"Red", {0, 0, 10}},
                                                                   {"Glass", {2.0f, 0, 5}}};
    EXPECT_EQ(drawn, expected);
    // The seen cube's draw, the glass, and one shadow draw for the seen cube and the one out
    // of sight whose shadow can fall in view.
    EXPECT_EQ(renderer->GetStats().drawCalls, 3);
    EXPECT_EQ(renderer->GetStats().instances, 1 + 1 + 2);

    sun->shadows = false;
    Step();
    EXPECT_EQ(renderer->GetStats().drawCalls, 2) << "without shadows what is out of sight costs nothing";
}

TEST_F(RendererTest, SmallMeshesOfOneMaterialJoinInOneDrawThatKeepsTheirOrder) {
    MakeCamera({0, 0, 0});
    GameObject::Create("Sun")->AddComponent<DirectionalLight>();
    const MeshPtr sphere = Primitives::Sphere();
    const MeshPtr cone = Primitives::Cone();
    const auto place = [&](const MeshPtr& mesh, const MaterialPtr& material, float y) {
        GameObject* go = MakeCube("part", 0, material);
        go->GetComponent<MeshFilter>()->SetMesh(mesh);
        go->GetTransform()->SetPosition({0, y, 10});
        return go;
    };
    place(cube, lit, 0);
    place(sphere, lit, 1);
    place(cone, lit, 2);
    place(cube, lit, 3); // shares the first cube's instanced draw, then joins with the others
    place(cone, MakeMaterial(Shaders::LIT, {0, 1, 0, 1}, nullptr, "Green"), 4);
    place(cube, std::make_shared<Material>(Shaders::BUILD_DISSOLVE, "Building"), 5);
    place(cone, lit, 6)->GetComponent<MeshRenderer>()->SetPropertyBlock([] {
        MaterialPropertyBlock block;
        block.SetFloat("_alphaclamp", 0.5f);
        return block;
    }());
    Step();

    std::vector<std::tuple<std::string, int, bool>> draws;
    for (const DrawRecord& r : Recorded().GetDraws()) {
        draws.emplace_back(r.materialName, r.instanceCount, r.mesh->HasParts());
        if (r.mesh->HasParts()) {
            // Parts in the order their own draws would come: the cubes, the spheres, the cone.
            const std::vector<float>& parts = r.mesh->GetPartNumbers();
            EXPECT_EQ(parts.front(), 1.0f);
            EXPECT_EQ(parts.back(), 4.0f);
            EXPECT_EQ(parts.size(), cube->GetVertices().size() * 2 + sphere->GetVertices().size() +
                                        cone->GetVertices().size());
            EXPECT_EQ(r.firstPosition, Vector3(0, 0, 10));
        }
    }
    // The build-up effect reads its own mesh's height and a block may set inputs of the whole
    // draw: both stay apart, as does another material.
    std::sort(draws.begin(), draws.end());
    const std::vector<std::tuple<std::string, int, bool>> expected = {
        {"Building", 1, false}, {"Green", 1, false}, {"Red", 1, false}, {"Red", 4, true}};
    EXPECT_EQ(draws, expected);
    // In the shadow pass the joined draw stays as it is and the other three casters, whatever
    // their materials, join in one. Triangles count each part once.
    const RenderStats& stats = renderer->GetStats();
    EXPECT_EQ(stats.drawCalls, 4 + 2);
    const auto triangles = [](const MeshPtr& m) {
        return static_cast<long long>(m->GetIndices().size() / 3);
    };
    const long long scene = triangles(cube) * 3 + triangles(sphere) + triangles(cone) * 3;
    EXPECT_EQ(stats.triangles, scene * 2);

    // The joined mesh is made once and kept while its parts stay the same.
    const Mesh* joined = nullptr;
    for (const DrawRecord& r : Recorded().GetDraws()) {
        joined = r.mesh->HasParts() ? r.mesh : joined;
    }
    Step();
    bool same = false;
    for (const DrawRecord& r : Recorded().GetDraws()) {
        same = same || r.mesh == joined;
    }
    EXPECT_TRUE(same);
}

TEST_F(RendererTest, AFrameLikeTheLastAsksForNoStateAgain) {
    MakeCamera({0, 0, 0});
    MakeCube("a", 0, lit);
    MakeCube("b", 0, MakeMaterial(Shaders::UNLIT, {0, 1, 0, 1}, nullptr, "Green"));
    Step();
    const int first = renderer->GetStats().glCalls;
    Step();
    const int second = renderer->GetStats().glCalls;
    // Programs keep their inputs and vertex arrays where their instances start.
    EXPECT_LT(second, first);
    Step();
    EXPECT_EQ(renderer->GetStats().glCalls, second);
}

} // namespace
