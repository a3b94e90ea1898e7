/*
 * Checks the object model through a component that writes down every lifecycle call it gets. The
 * fixture points a global at its own list, Recorder appends to that list, and the tests compare it
 * with the exact sequence expected after creating, activating, stepping or destroying objects.
 * Calls made at once and calls that wait for the frame are told apart by looking at the list
 * before and after Step. Other tests use the same world for handles, copying, transforms, scenes,
 * time scaling and application notices.
 */
#include "support/TestWorld.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Points at the running test's list, and is null outside a test, when Recorder stays silent. It is
// a global because the components are made by AddComponent, which gives them no way to be handed
// the list before Awake.
std::vector<std::string>* g_Calls = nullptr;

// Records every lifecycle call as "<tag>.<call>".
class Recorder : public ComponentT<Recorder> {
public:
    // Read at each call, not once: a tag set after AddComponent shows up only in later calls,
    // while Awake and OnEnable are logged as "r".
    std::string tag = "r";
    Ref<GameObject> partner;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Passes the reference through the map of a copy, so a partner inside the copied tree becomes
    // its counterpart there.
    void RemapReferences(const ObjectRemap& map) override { map.Apply(partner); }

private:
    void Note(const char* what) {
        if (g_Calls) {
            g_Calls->push_back(tag + "." + what);
        }
    }
};

class GameObjectTest : public QuarnTest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Must be set before a test creates a Recorder, because Awake can run inside AddComponent.
        g_Calls = &calls;
    }
    void TearDown() override {
        // The world goes first, while the list is still reachable, so calls made during its
        // teardown have somewhere to go. The pointer is then cleared before the list dies with the
        // fixture.
        WorldTest::TearDown();
        g_Calls = nullptr;
    }
    std::vector<std::string> calls;
};

TEST_F(GameObjectTest, LifecycleRunsInOrderAndStartComesBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Step();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
    calls.clear();
    // Destroy only marks the object. It still gets Update and LateUpdate in the coming frame, and
    // OnDisable and OnDestroy follow after them.
    GameObject::Destroy(go);
    EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(GameObjectTest, ActivationFollowsTheHierarchy) {
    GameObject* parent = GameObject::Create("P");
    // The parent is switched off before the child exists, so the Recorder is added to an object
    // that has never been active and its Awake has to wait.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent->GetTransform());
    child->AddComponent<Recorder>();
    EXPECT_TRUE(child->IsActiveSelf());
    EXPECT_FALSE(child->IsActiveInHierarchy());
    Step();
    EXPECT_TRUE(calls.empty()) << "inactive objects get no calls, not even Awake";

    parent->SetActive(true);
    Step();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
    calls.clear();
    // OnDisable comes inside SetActive, before any Step, and the next frame adds nothing.
    parent->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable"}));
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable"}));
}

TEST_F(GameObjectTest, DisabledComponentWakesButGetsNoFrameCalls) {
    GameObject* go = GameObject::Create("A");
    // With the object inactive, AddComponent doesn't wake the component, which leaves room to
    // disable it first. On an active object Awake and OnEnable would already have run.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    go->SetActive(true);
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake"}));
    // Awake isn't repeated. OnEnable comes now for the first time, and Start, held back until
    // then, comes before the first Update.
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(GameObjectTest, RefReadsAbsentOnlyAfterTheFrameOfDestroy) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    Ref<GameObject> ref(go);
    Ref<Recorder> compRef(r);
    GameObject::Destroy(go);
    // The object lives until the frame ends, so handles stay valid and the pending destruction
    // shows only in IsDestroyRequested.
    EXPECT_TRUE(ref.IsValid());
    EXPECT_TRUE(go->IsDestroyRequested());
    Step();
    // From here on only the handles may be used; the raw pointers refer to objects that are gone.
    EXPECT_FALSE(ref.IsValid());
    EXPECT_FALSE(compRef);
    EXPECT_EQ(ref.Get(), nullptr);
    // A new object reusing the slot must not revive the old handle.
    GameObject* other = GameObject::Create("B");
    EXPECT_FALSE(ref.IsValid());
    EXPECT_NE(Ref<GameObject>(other), ref);
}

TEST_F(GameObjectTest, DestroyingAComponentKeepsItsObject) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    GameObject::Destroy(r);
    Step();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    // One component remains because an object from Create already holds one before anything is
    // added.
    EXPECT_EQ(go->GetAllComponents().size(), 1u);
}

TEST_F(GameObjectTest, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
    GameObject* root = GameObject::Create("Tree");
    root->SetLayer(3);
    GameObject* leaf = GameObject::Create("Leaf", root->GetTransform());
    leaf->GetTransform()->SetLocalPosition({1, 2, 3});
    GameObject* outside = GameObject::Create("Outside");
    auto* rootRec = root->AddComponent<Recorder>();
    rootRec->tag = "root";
    // One reference points inside the tree and one outside it, because a copy has to treat them
    // differently.
    rootRec->partner = leaf;
    auto* leafRec = leaf->AddComponent<Recorder>();
    leafRec->partner = outside;
    // Only the leaf's own flag is cleared, and the copy must carry that flag over even though the
    // root stays active.
    leaf->SetActive(false);

    GameObject* copy = GameObject::Instantiate(root);
    ASSERT_NE(copy, root);
    EXPECT_EQ(copy->GetName(), "Tree");
    EXPECT_EQ(copy->GetLayer(), 3);
    GameObject* copyLeaf = copy->GetTransform()->Find("Leaf")->GetGameObject();
    EXPECT_NE(copyLeaf, leaf);
    EXPECT_FALSE(copyLeaf->IsActiveSelf());
    EXPECT_EQ(copyLeaf->GetTransform()->GetLocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->GetComponent<Recorder>()->partner.Get(), copyLeaf) << "inside the tree: the copy";
    EXPECT_EQ(copyLeaf->GetComponent<Recorder>()->partner.Get(), outside) << "outside the tree: unchanged";
    EXPECT_EQ(copy->GetComponent<Recorder>()->tag, "root");
}

TEST_F(GameObjectTest, ChildrenKeepOrderAndReparentingKeepsWorldPose) {
    GameObject* a = GameObject::Create("A");
    a->GetTransform()->SetPosition({10, 0, 0});
    a->GetTransform()->SetEulerAngles({0, 90, 0});
    GameObject* b = GameObject::Create("B");
    b->GetTransform()->SetPosition({10, 0, 5});
    // SetParent keeps the world pose and works out a new local one. World offset (0, 0, 5) from
    // the parent becomes local (-5, 0, 0).
    b->GetTransform()->SetParent(a->GetTransform());
    EXPECT_NEAR(glm::distance(b->GetTransform()->GetPosition(), Vector3(10, 0, 5)), 0, 1e-4);
    // Turned 90 degrees about y, the parent's forward is +x, so world +z is its local -x.
    EXPECT_NEAR(glm::distance(b->GetTransform()->GetLocalPosition(), Vector3(-5, 0, 0)), 0, 1e-4);

    GameObject* c = GameObject::Create("C", a->GetTransform());
    // C was added after B and would be child 1; moving it to index 0 pushes B back to 1.
    c->GetTransform()->SetSiblingIndex(0);
    EXPECT_EQ(a->GetTransform()->GetChild(0)->GetGameObject(), c);
    EXPECT_EQ(a->GetTransform()->GetChild(1)->GetGameObject(), b);
}

TEST_F(GameObjectTest, EulerAnglesApplyZThenXThenY) {
    Transform* t = GameObject::Create("T")->GetTransform();
    t->SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(glm::distance(t->GetForward(), Vector3(1, 0, 0)), 0, 1e-5) << "y turns north toward east";
    t->SetEulerAngles({90, 0, 0});
    EXPECT_NEAR(glm::distance(t->GetForward(), Vector3(0, -1, 0)), 0, 1e-5) << "x tips forward down";
    // With x well inside -90 to 90 the angles can be read back as they were set; at 90 y and z
    // would turn about the same axis and couldn't be separated.
    t->SetEulerAngles({30, 45, 60});
    const Vector3 e = t->GetEulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 60, 1e-3);
    // z is applied first: rolling 90 then yawing 90 sends local up to world -x... up (0,1,0) -> z roll ->
    // (-1,0,0) -> y yaw -> (0,0,1)
    t->SetEulerAngles({0, 90, 90});
    // This pose tells the orders apart: yawing first would leave up alone, and the roll would then
    // give (-1, 0, 0).
    EXPECT_NEAR(glm::distance(t->GetUp(), Vector3(0, 0, 1)), 0, 1e-5);
}

TEST_F(GameObjectTest, SurvivorsOutliveSceneUnload) {
    Scene* scene = SceneManager::CreateScene("Level");
    // New objects go into the active scene, so this must come before Create, or unloading Level
    // wouldn't touch Lost.
    SceneManager::SetActiveScene(scene);
    GameObject* keep = GameObject::Create("Keep");
    GameObject::DontDestroyOnLoad(keep);
    Ref<GameObject> lost = GameObject::Create("Lost");
    SceneManager::UnloadScene(scene);
    // The handles are checked after a full frame, since destruction is only finished at its end.
    Step();
    EXPECT_FALSE(lost);
    EXPECT_TRUE(Ref<GameObject>(keep));
    EXPECT_EQ(SceneManager::FindScene("Level"), nullptr);
}

TEST_F(GameObjectTest, TimeScaleZeroStopsScaledTimeOnly) {
    Step(2, 0.5f);
    EXPECT_FLOAT_EQ(Time::GetTime(), 1.0f);
    Time::SetTimeScale(0);
    // Two more frames of 0.5 s: unscaled time goes from 1 to 2 and the frame count to 4, while
    // scaled time stays at 1.
    Step(2, 0.5f);
    EXPECT_FLOAT_EQ(Time::GetTime(), 1.0f);
    EXPECT_FLOAT_EQ(Time::GetDeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::GetUnscaledTime(), 2.0f);
    EXPECT_EQ(Time::GetFrameCount(), 4);
    // The scale is static state outside the fixture, so it is put back by hand.
    Time::SetTimeScale(1);
}

TEST_F(GameObjectTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : ComponentT<Spawner> {
        void Update() override {
            // Without this flag every Update would add another Recorder and the second frame's
            // list would hold extra calls.
            if (!spawned) {
                spawned = true;
                GetGameObject()->AddComponent<Recorder>()->tag = "late";
            }
        }
        bool spawned = false;
    };
    GameObject::Create("S")->AddComponent<Spawner>();
    Step();
    // Awake and OnEnable run inside AddComponent, before the tag is set.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "late.Start", "late.Update",
                                               "late.LateUpdate"}));
}

TEST_F(GameObjectTest, BackgroundNoticesReachComponentsWithoutFrameCalls) {
    struct Saver : ComponentT<Saver> {
        // Opting out of frame calls must not opt the component out of application notices too.
        bool WantsFrameCalls() const override { return false; }
        void OnApplicationPause(bool paused) override { pauses += paused ? 1 : 0; }
        void OnApplicationQuit() override { ++quits; }
        int pauses = 0;
        int quits = 0;
    };
    auto* saver = GameObject::Create("Saver")->AddComponent<Saver>();
    auto* off = GameObject::Create("Off")->AddComponent<Saver>();
    off->SetEnabled(false);
    // No Step runs in this test: the notices arrive during the Send calls themselves.
    Runtime::SendApplicationPause(true);
    Runtime::SendApplicationQuit();
    EXPECT_EQ(saver->pauses, 1);
    EXPECT_EQ(saver->quits, 1);
    EXPECT_EQ(off->pauses, 0) << "disabled components hear nothing";
}

} // namespace
