/*
 * Reads prefabs and scenes from JSON text and checks the object trees, the references inside them,
 * the sharing of assets and the wording of errors. A test component, Digger, is registered with
 * one field of each kind, and the tests feed JSON for it to ReadTemplate or ReadScene. Templates
 * come back as inactive roots to clone, while scene objects go straight into a given scene and
 * wake once all of it is built. Tests that need asset files make their own temporary folder and
 * resource manager.
 */
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "framework/assets/ComponentRegistry.h"
#include "framework/assets/EngineComponents.h"
#include "framework/assets/ObjectTreeReader.h"
#include "framework/resource/ResourceComponent.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

using namespace Framework;

namespace {

// The values have a gap at 1, so the number 2 in the JSON must be taken as the value of Angry and
// not as a position in the list.
enum class Mood { Calm = 0, Angry = 2 };

// A component with one field of every kind the reader supports.
class Digger : public Engine::ComponentT<Digger> {
public:
    float speed = 1;
    int power = 0;
    bool loud = false;
    std::string title;
    Mood mood = Mood::Calm;
    Engine::Vector3 offset{0, 0, 0};
    // Lists within lists: [[1, 10], [2, 5]] becomes two inner vectors of two numbers.
    std::vector<std::vector<int>> drops;
    // In the JSON a reference is a path to an object. Here the path's object is the target itself;
    // for buddy below it is the object that must carry a Digger.
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<Digger> buddy;
    std::shared_ptr<Engine::Texture> icon;
    bool awakeSawTarget = false;

    // Notes whether the reference was already in place at the moment of waking; looking at target
    // after the read could not tell that.
    void Awake() override { awakeSawTarget = target.IsValid(); }
    // Points the copied references at the copies of their objects. A reference field left out here
    // would still point into the template after cloning, so a new Ref field needs its own line.
    void RemapReferences(const Engine::ObjectRemap& map) override {
        map.Apply(target);
        map.Apply(buddy);
    }
};

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A 1x1 PNG: one written by the engine's own encoder would need the render layer; a literal does.
std::string OnePixelPng() {
    const unsigned char pixel[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D,
                                   0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01,
                                   0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
                                   0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0,
                                   0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF, 0x89, 0x99, 0x3D, 0x1D, 0x00, 0x00,
                                   0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    // The length is passed because the data holds zero bytes; built from the pointer alone, the
    // string would end at the first of them.
    return std::string(reinterpret_cast<const char*>(pixel), sizeof(pixel));
}

class ObjectTreeReaderTest : public QuarnTest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        RegisterEngineComponents(registry);
        // These names are the keys the JSON must use; a key that is not registered here is an
        // error and is not skipped.
        registry.Register<Digger>("Digger")
            .Field("speed", &Digger::speed)
            .Field("power", &Digger::power)
            .Field("loud", &Digger::loud)
            .Field("title", &Digger::title)
            .Field("mood", &Digger::mood)
            .Field("offset", &Digger::offset)
            .Field("drops", &Digger::drops)
            .Field("target", &Digger::target)
            .Field("buddy", &Digger::buddy)
            .Field("icon", &Digger::icon);
        Engine::SceneManager::CreateScene("Boot");
    }

    // Without a resource manager a prefab can still be read as long as it names no asset file. The
    // path is a label for error messages; the text comes from the argument.
    ObjectTreeResult Template(const std::string& json, ResourceComponent* resource = nullptr) {
        return ObjectTreeReader(registry, resource).ReadTemplate("Assets/Game/Test.prefab", Bytes(json));
    }

    ComponentRegistry registry;
};

TEST_F(ObjectTreeReaderTest, BuildsAnInactiveTemplateWithFieldsAndInTreeReferences) {
    // References are given before the objects they name: "Body/Arm" stands in the root's
    // component, while Body and Arm come later under "children". The reader therefore has to fill
    // in references after the tree is built.
    const auto result = Template(R"({
        "name": "Hole", "layer": 3,
        "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2] },
        "components": [ { "type": "Digger", "fields": {
            "speed": 2.5, "power": 7, "loud": true, "title": "金", "mood": 2, "offset": [0, 1, 0],
            "drops": [[1, 10], [2, 5]], "target": "Body/Arm", "buddy": "Body" } } ],
        "children": [ { "name": "Body", "active": false,
            "components": [ { "type": "Digger", "fields": { "target": "" } } ],
            "children": [ { "name": "Arm" } ] } ]
    })");
    ASSERT_TRUE(result.Ok()) << result.error;
    Engine::GameObject* root = result.roots.at(0);
    EXPECT_FALSE(root->IsActiveSelf()) << "templates are kept inactive for cloning";
    EXPECT_EQ(root->GetLayer(), 3);
    EXPECT_EQ(root->GetTransform()->GetLocalPosition(), Engine::Vector3(1, 2, 3));
    EXPECT_NEAR(root->GetTransform()->GetLocalEulerAngles().y, 90, 1e-3);
    auto* digger = root->GetComponent<Digger>();
    ASSERT_NE(digger, nullptr);
    EXPECT_FLOAT_EQ(digger->speed, 2.5f);
    EXPECT_EQ(digger->power, 7);
    EXPECT_TRUE(digger->loud);
    EXPECT_EQ(digger->title, "金");
    EXPECT_EQ(digger->mood, Mood::Angry);
    EXPECT_EQ(digger->drops, (std::vector<std::vector<int>>{{1, 10}, {2, 5}}));
    Engine::GameObject* body = root->GetChild(0);
    // Paths in a template start below its root, so "Body/Arm" is the first child's first child and
    // the name "Hole" is not part of it.
    EXPECT_EQ(digger->target.Get(), body->GetChild(0));
    EXPECT_EQ(digger->buddy.Get(), body->GetComponent<Digger>());
    // Body asked for "active": false itself; the root is inactive merely because it is a template.
    EXPECT_FALSE(body->IsActiveSelf());

    // A clone's references point into the clone, and it wakes with them in place.
    Engine::GameObject* clone = Engine::GameObject::Instantiate(root);
    // The clone starts out inactive like its template, so Awake runs here, after its references
    // have been remapped.
    clone->SetActive(true);
    auto* cloned = clone->GetComponent<Digger>();
    // Compared with the clone's own Arm: a reference copied as it stood would give the template's
    // Arm and fail.
    EXPECT_EQ(cloned->target.Get(), clone->GetChild(0)->GetChild(0));
    EXPECT_TRUE(cloned->awakeSawTarget);
}

TEST_F(ObjectTreeReaderTest, ErrorsNameTheFileThePlaceAndTheFault) {
    struct Case {
        const char* json;
        // Null where the exact words are not fixed, for broken JSON and for a number too large to
        // hold; there just the file name and the start of a place are checked.
        const char* expected;
    };
    // Places are written as slash-separated paths into the JSON with list positions from 0, so
    // /children/2 is the third child. The value 3000000000 is a valid JSON integer but lies above
    // 2147483647, the largest 32-bit int, and must be refused, not wrapped round to a negative
    // number.
    const std::vector<Case> cases = {
        {R"({"children": [{}, {}, {"components": [{"type": "Digger", "fields": {"speed": "fast"}}]}]})",
         "Assets/Game/Test.prefab: /children/2/components/0/fields/speed: expected a number, got a string"},
        {R"({"components": [{"type": "Digger", "fields": {"sped": 1}}]})",
         "Assets/Game/Test.prefab: /components/0/fields/sped: 'Digger' has no field 'sped'"},
        {R"({"components": [{"type": "Shovel"}]})",
         "Assets/Game/Test.prefab: /components/0/type: unknown component type 'Shovel'"},
        {R"({"components": [{"fields": {}}]})",
         "Assets/Game/Test.prefab: /components/0: component has no 'type'"},
        {R"({"components": [{"type": "Digger", "fields": {"target": "Nowhere"}}]})",
         "Assets/Game/Test.prefab: /components/0/fields/target: no object at path 'Nowhere'"},
        {R"({"components": [{"type": "Digger", "fields": {"buddy": "Arm"}}], "children": [{"name": "Arm"}]})",
         "Assets/Game/Test.prefab: /components/0/fields/buddy: object at path 'Arm' has no component of the "
         "referenced type"},
        {R"({"components": [{"type": "Digger", "fields": {"power": 3000000000}}]})",
         "Assets/Game/Test.prefab: /components/0/fields/power: integer 3000000000 is out of range"},
        {R"({"transform": {"position": [1, 2]}})",
         "Assets/Game/Test.prefab: /transform/position: expected an array of 3 numbers, got 2 values"},
        {R"({"colour": 1})", "Assets/Game/Test.prefab: /colour: unknown member 'colour'"},
        {R"({"name": )", nullptr},
        {R"({"transform": {"position": [1e999, 0, 0]}})", nullptr},
        {R"({"components": [{"type": "Digger", "fields": {"icon": "Assets/Game/None.png"}}]})",
         "Assets/Game/Test.prefab: /components/0/fields/icon: asset 'Assets/Game/None.png' can't be read "
         "without a "
         "resource manager"},
    };
    for (const Case& c : cases) {
        // Counted before the read because several cases fail halfway: in the first, two children
        // come before the faulty third. Objects already made by then have to be destroyed again,
        // or the count at the end of the loop is higher.
        const size_t before = Engine::ObjectTable::LiveCount();
        const auto result = Template(c.json);
        EXPECT_FALSE(result.Ok()) << c.json;
        EXPECT_TRUE(result.roots.empty());
        if (c.expected) {
            EXPECT_EQ(result.error, c.expected);
        } else {
            EXPECT_TRUE(result.error.starts_with("Assets/Game/Test.prefab: /")) << result.error;
        }
        EXPECT_EQ(Engine::ObjectTable::LiveCount(), before)
            << "a failed read leaves nothing behind: " << c.json;
    }
}

// Camera comes first in the file and refers to Man/Body, which comes later. Waking each root as
// soon as it is built would run Camera's Awake before its target exists.
TEST_F(ObjectTreeReaderTest, SceneRootsWakeAfterTheWholeSceneIsBuiltAndAssetsAreDependencies) {
    QuarnTest::TempFolder assets;
    assets.Write("Game/Icon.png", OnePixelPng());
    auto* resource = Engine::GameObject::Create("Resource")->AddComponent<ResourceComponent>();
    resource->SetAssetRoot(assets.Path());
    Engine::Scene* scene = Engine::SceneManager::CreateScene("Game");
    const auto result = ObjectTreeReader(registry, resource)
                            .ReadScene("Assets/Game/Scenes/Game.scene", Bytes(R"({"name": "Game", "objects": [
        {"name": "Camera", "components": [{"type": "Digger", "fields": {"target": "Man/Body", "icon": "Assets/Game/Icon.png"}}]},
        {"name": "Man", "children": [{"name": "Body"}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Digger", "fields": {"icon": "Assets/Game/Icon.png"}}]}
    ]})"),
                                       *scene);
    ASSERT_TRUE(result.Ok()) << result.error;
    // Camera, Man and Hidden. The Resource object was made before this scene and is not among its
    // roots.
    ASSERT_EQ(scene->GetRootCount(), 3u);
    // In a scene, paths start with a root's name, as in "Man/Body"; in a template they start below
    // the root.
    auto* camera = scene->FindRoot("Camera")->GetComponent<Digger>();
    EXPECT_TRUE(camera->awakeSawTarget) << "references are resolved before anything wakes";
    ASSERT_NE(camera->icon, nullptr);
    EXPECT_EQ(camera->icon->GetWidth(), 1);
    // The same texture object, not just equal pixels: both components hold a shared pointer to one
    // icon.
    EXPECT_EQ(camera->icon, scene->FindRoot("Hidden")->GetComponent<Digger>()->icon)
        << "one asset, read once";
    EXPECT_FALSE(scene->FindRoot("Hidden")->IsActiveSelf());
    // Two objects name the icon, but a file is listed once.
    EXPECT_EQ(result.dependencies, std::vector<std::string>{"Assets/Game/Icon.png"});
}

// Templates read one after another share the meshes and textures of the files they name, and
// a model file is decoded once for all its parts; each read still lists its dependencies.
TEST_F(ObjectTreeReaderTest, TemplatesShareTheMeshesAndTexturesOfTheSameFiles) {
    QuarnTest::TempFolder assets;
    // One model with two groups that share vertices 1 and 3, so each part needs a mesh of its own
    // cut from the same file.
    assets.Write("Game/Man.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\n"
                                 "g Arm\nf 1 2 3\ng Leg\nf 1 3 4\n");
    assets.Write("Game/Icon.png", OnePixelPng());
    auto* resource = Engine::GameObject::Create("Resource")->AddComponent<ResourceComponent>();
    resource->SetAssetRoot(assets.Path());
    // Breaks off right after the "#", so that each read below adds the group's name and closes the
    // JSON itself.
    const std::string part =
        R"({"name": "P", "components": [{"type": "MeshFilter", "fields": {"mesh": "Assets/Game/Man.obj#)";
    const auto arm = Template(part + R"(Arm"}},
        {"type": "Digger", "fields": {"icon": "Assets/Game/Icon.png"}}]})",
                              resource);
    const auto leg = Template(part + R"(Leg"}}]})", resource);
    const auto armAgain = Template(part + R"(Arm"}},
        {"type": "Digger", "fields": {"icon": "Assets/Game/Icon.png"}}]})",
                                   resource);
    // All three errors are printed, as the check does not say which read failed; the lambdas below
    // need roots[0] of each.
    ASSERT_TRUE(arm.Ok() && leg.Ok() && armAgain.Ok()) << arm.error << leg.error << armAgain.error;
    const auto mesh = [](const ObjectTreeResult& r) {
        return r.roots[0]->GetComponent<Engine::MeshFilter>()->GetMesh();
    };
    const auto icon = [](const ObjectTreeResult& r) { return r.roots[0]->GetComponent<Digger>()->icon; };
    // Sharing goes by file and part together: Arm read twice is one mesh, while Arm and Leg from
    // the same file are two.
    EXPECT_EQ(mesh(arm), mesh(armAgain));
    EXPECT_NE(mesh(arm), mesh(leg));
    EXPECT_EQ(mesh(leg)->GetSubMeshes()[0].name, "Leg");
    EXPECT_EQ(icon(arm), icon(armAgain));
    EXPECT_FALSE(icon(arm)->HasPixelsInMemory()) << "nothing has drawn or read the icon yet";
    // The size is known although no pixels are in memory, so asking for it does not decode the
    // image.
    EXPECT_EQ(icon(arm)->GetWidth(), 1);
    // The third read finds both files already loaded and must still list them, in the order the
    // prefab names them. A list made up just of files newly read would be empty here.
    EXPECT_EQ(armAgain.dependencies,
              (std::vector<std::string>{"Assets/Game/Man.obj", "Assets/Game/Icon.png"}));
}

// Templates share materials and built-in meshes too, so that their renderers can share draws;
// a renderer that takes its own copy of the material changes nobody else's.
TEST_F(ObjectTreeReaderTest, TemplatesShareMaterialsAndBuiltInMeshes) {
    QuarnTest::TempFolder assets;
    assets.Write("Game/Stone.mat",
                 R"({"shader": "Quarn/Lit", "properties": {"_Color": [0.6, 0.6, 0.7, 1]}})");
    auto* resource = Engine::GameObject::Create("Resource")->AddComponent<ResourceComponent>();
    resource->SetAssetRoot(assets.Path());
    const std::string box =
        R"({"name": "B", "components": [{"type": "MeshFilter", "fields": {"mesh": "Builtin/Box"}},
        {"type": "MeshRenderer", "fields": {"material": "Assets/Game/Stone.mat"}}]})";
    // Template makes a new reader for each call, so what is shared has to be kept somewhere that
    // outlives a single reader.
    const auto first = Template(box, resource);
    const auto second = Template(box, resource);
    ASSERT_TRUE(first.Ok() && second.Ok()) << first.error << second.error;
    const auto renderer = [](const ObjectTreeResult& r) {
        return r.roots[0]->GetComponent<Engine::MeshRenderer>();
    };
    const auto mesh = [](const ObjectTreeResult& r) {
        return r.roots[0]->GetComponent<Engine::MeshFilter>()->GetMesh();
    };
    EXPECT_EQ(mesh(first), mesh(second));
    ASSERT_NE(renderer(first)->GetSharedMaterial(), nullptr);
    EXPECT_EQ(renderer(first)->GetSharedMaterial(), renderer(second)->GetSharedMaterial());
    // GetMaterial gives this renderer a copy of its own, and the red goes into that copy. Setting
    // the colour through GetSharedMaterial would have turned the other template's box red too.
    renderer(first)->GetMaterial()->SetMainColor({1, 0, 0, 1});
    // Still the colour from Stone.mat, which shows the shared material was not touched.
    EXPECT_EQ(renderer(second)->GetSharedMaterial()->GetMainColor(), Engine::Color(0.6f, 0.6f, 0.7f, 1));
    // Builtin/Box is shared like the material but has no file, so it is not a dependency.
    EXPECT_EQ(first.dependencies, std::vector<std::string>{"Assets/Game/Stone.mat"});
}

TEST_F(ObjectTreeReaderTest, PlacedTemplatesAreCopiedMovedAndRenamedWithTheirOwnReferences) {
    QuarnTest::TempFolder assets;
    // The prefab's root is called Digger and its target path is relative to itself, so the path
    // has to keep working after the scene gives the copy another name.
    assets.Write("Game/Characters/Man.prefab", R"({"name": "Digger", "components": [
        {"type": "Digger", "fields": {"target": "Body", "speed": 3}}],
        "children": [{"name": "Body"}]})");
    auto* resource = Engine::GameObject::Create("Resource")->AddComponent<ResourceComponent>();
    resource->SetAssetRoot(assets.Path());
    Engine::Scene* scene = Engine::SceneManager::CreateScene("Game");
    // The first object takes its content from the template and replaces the name and the position;
    // the second refers to it by its new name. "Man/Body" can be found only once the template has
    // been copied in and renamed.
    const auto result = ObjectTreeReader(registry, resource)
                            .ReadScene("Assets/Game/Scenes/Game.scene", Bytes(R"({"objects": [
        {"template": "Assets/Game/Characters/Man.prefab", "name": "Man", "transform": {"position": [5, 0, 10]}},
        {"name": "Camera", "components": [{"type": "Digger", "fields": {"target": "Man/Body"}}]}
    ]})"),
                                       *scene);
    ASSERT_TRUE(result.Ok()) << result.error;
    Engine::GameObject* man = scene->FindRoot("Man");
    ASSERT_NE(man, nullptr);
    // The template is kept inactive, but the copy placed in a scene has to be active.
    EXPECT_TRUE(man->IsActiveInHierarchy());
    EXPECT_EQ(man->GetTransform()->GetLocalPosition(), Engine::Vector3(5, 0, 10));
    auto* digger = man->GetComponent<Digger>();
    ASSERT_NE(digger, nullptr);
    // The scene says nothing about speed, so the template's 3 comes through.
    EXPECT_EQ(digger->speed, 3);
    // The target is the Body under this copy, not the one in the template it was copied from.
    EXPECT_EQ(digger->target.Get(), man->GetTransform()->Find("Body")->GetGameObject());
    EXPECT_EQ(scene->FindRoot("Camera")->GetComponent<Digger>()->target.Get(), digger->target.Get())
        << "scene paths reach into a placed template";
    // The placed prefab counts as a dependency of the scene like any other asset.
    EXPECT_EQ(result.dependencies, std::vector<std::string>{"Assets/Game/Characters/Man.prefab"});

    const auto missing =
        ObjectTreeReader(registry, resource)
            .ReadScene("Assets/Game/Scenes/Bad.scene",
                       Bytes(R"({"objects": [{"template": "Assets/Game/Nope.prefab"}]})"), *scene);
    // The error gives the scene file and the place of the "template" entry first, then the
    // template that could not be had. What follows it is not checked.
    EXPECT_NE(missing.error.find("Assets/Game/Scenes/Bad.scene: /objects/0/template: template "
                                 "'Assets/Game/Nope.prefab'"),
              std::string::npos)
        << missing.error;
}

// Deep nesting and templates that place themselves are refused with the file and the place,
// instead of running the reader out of stack or memory.
TEST_F(ObjectTreeReaderTest, DeepNestingAndTemplateCyclesAreRefused) {
    // 50000 objects, each the only child of the one before, around an empty one in the middle. The
    // text is well formed, so it is the depth alone that gets it refused.
    std::string deep;
    for (int i = 0; i < 50000; ++i) {
        deep += R"({"children": [)";
    }
    deep += "{}";
    for (int i = 0; i < 50000; ++i) {
        deep += "]}";
    }
    const auto tooDeep = Template(deep);
    EXPECT_FALSE(tooDeep.Ok());
    // Just the start of the place is compared, as the full path to the refused level repeats
    // "/children/0" many times.
    EXPECT_THAT(tooDeep.error, testing::StartsWith("Assets/Game/Test.prefab: /children/0/children/0/"));
    EXPECT_THAT(tooDeep.error, testing::HasSubstr("objects nest deeper than 100 levels"));

    QuarnTest::TempFolder assets;
    // A places B and B places A, so neither file names itself and the cycle shows only by
    // following the chain of templates being read.
    const std::string a = R"({"name": "A", "children": [{"template": "Assets/Game/B.prefab"}]})";
    const std::string self = R"({"children": [{"template": "Assets/Game/Self.prefab"}]})";
    const std::string pair = R"({"children": [{"template": "Assets/Game/Leg.prefab"},
        {"template": "Assets/Game/Leg.prefab"}]})";
    assets.Write("Game/A.prefab", a);
    // Leg stands before the template, so the faulty entry is at position 1; the check for
    // "/children/1/template" below relies on that.
    assets.Write("Game/B.prefab", R"({"children": [{"name": "Leg"}, {"template": "Assets/Game/A.prefab"}]})");
    assets.Write("Game/Self.prefab", self);
    assets.Write("Game/Leg.prefab", R"({"name": "Leg"})");
    auto* resource = Engine::GameObject::Create("Resource")->AddComponent<ResourceComponent>();
    resource->SetAssetRoot(assets.Path());
    // One reader serves all three reads, so a refused read must leave it fit for the next.
    const ObjectTreeReader reader(registry, resource);
    // The file being read counts as the first link of the chain, so a prefab that names itself is
    // caught at once, without being read a second time.
    EXPECT_EQ(reader.ReadTemplate("Assets/Game/Self.prefab", Bytes(self)).error,
              "Assets/Game/Self.prefab: /children/0/template: template 'Assets/Game/Self.prefab' "
              "places itself (Assets/Game/Self.prefab -> Assets/Game/Self.prefab)");
    // The text passed in is the same as the A.prefab on disk. The chain in the message starts at
    // A, goes through B and ends where A comes up again.
    const auto cycle = reader.ReadTemplate("Assets/Game/A.prefab", Bytes(a));
    EXPECT_THAT(cycle.error, testing::HasSubstr("template 'Assets/Game/A.prefab' places itself "
                                                "(Assets/Game/A.prefab -> Assets/Game/B.prefab -> "
                                                "Assets/Game/A.prefab)"));
    EXPECT_THAT(cycle.error, testing::HasSubstr("/children/1/template"));
    // The same template placed twice side by side is no cycle.
    const auto twice = reader.ReadTemplate("Assets/Game/Pair.prefab", Bytes(pair));
    ASSERT_TRUE(twice.Ok()) << twice.error;
    Engine::GameObject::DestroyImmediate(twice.roots.front());
}

} // namespace
