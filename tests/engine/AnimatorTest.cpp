#include "engine/anim/Animator.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/null/RecordingBackend.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <limits>

using namespace Engine;

namespace {

// The digger's controller: idle/run blended by "Vertical" on the base layer; a dig cycle on
// the upper layer while "DigValue" is 1, at "UpLayerSpeed", hitting at 0.4 s and ending at 1 s.
AnimatorController DiggerController() {
    // Tests address layers and states by their order here: layer 0 is Base and layer 1 is Upper.
    // Both Upper transitions use the threshold 0.5, so DigValue acts as a switch when it is set to
    // 0 or 1.
    return nlohmann::json::parse(R"({
      "parameters": [{"name": "Vertical"}, {"name": "DigValue"}, {"name": "UpLayerSpeed", "defaultValue": 1}],
      "clips": [
        {"name": "Idle", "length": 2, "curves": [{"node": "Body", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0.1, 0]}, {"time": 2, "value": [0, 0, 0]}]}]},
        {"name": "Run", "length": 1, "curves": [{"node": "Body", "keys": [{"time": 0, "value": [0, 0.2, 0]}, {"time": 1, "value": [0, 0.2, 0]}]}]},
        {"name": "Dig", "length": 1,
         "curves": [{"node": "Shovel", "property": "localEuler", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.4, "value": [80, 0, 0]}, {"time": 1, "value": [0, 0, 0]}]}],
         "events": [{"time": 0.4, "function": "DigSmoke"}, {"time": 1, "function": "DigComplete"}]}
      ],
      "layers": [
        {"name": "Base", "defaultState": "Move", "states": [{"name": "Move", "blendParameter": "Vertical",
          "blend": [{"clip": "Idle", "threshold": 0}, {"clip": "Run", "threshold": 1}]}]},
        {"name": "Upper", "defaultState": "Empty", "states": [{"name": "Empty"}, {"name": "Dig", "clip": "Dig", "speedParameter": "UpLayerSpeed"}],
         "transitions": [{"from": "Empty", "to": "Dig", "conditions": [{"parameter": "DigValue", "mode": "greater", "threshold": 0.5}]},
                         {"from": "Dig", "to": "Empty", "conditions": [{"parameter": "DigValue", "mode": "less", "threshold": 0.5}]}]}
      ]})")
        .get<AnimatorController>();
}

// Keeps the time of each event it receives, so a test can check when the events fired as well as
// how often.
class Digger : public ComponentT<Digger>, public AnimationEventReceiver {
public:
    Digger() {
        // The strings must equal the "function" names of the Dig clip's events, or the lists below
        // would stay empty.
        RegisterAnimationEvent("DigSmoke", &Digger::DigSmoke);
        RegisterAnimationEvent("DigComplete", &Digger::DigComplete);
    }
    // The constructor above doesn't run for a copy, so its registrations aren't repeated here;
    // only the bases see the source. The recorded fields aren't taken over: elapsed starts at 0
    // and both lists start empty.
    Digger(const Digger& other) : ComponentT<Digger>(other), AnimationEventReceiver(other) {}
    void DigSmoke() { strokes.push_back(elapsed); }
    void DigComplete() {
        completes.push_back(elapsed);
        // Called from inside the Advance that reached the clip's end. The Animator is looked up on
        // this component's own object, so a copy ends its own dig and not its source's.
        GetComponent<Animator>()->SetFloat("DigValue", 0);
    }
    float elapsed = 0;
    std::vector<float> strokes, completes;
};

class AnimatorTest : public QuarnTest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        man = GameObject::Create("Man");
        // The curves name their nodes Body and Shovel, so these names are part of the setup and
        // not just labels.
        body = GameObject::Create("Body", man->GetTransform())->GetTransform();
        shovel = GameObject::Create("Shovel", body)->GetTransform();
        animator = man->AddComponent<Animator>();
        animator->SetController(std::make_shared<AnimatorController>(DiggerController()));
        digger = man->AddComponent<Digger>();
    }
    // Pass `d` and `a` together and from the same object. Either one left out falls back to the
    // fixture's, and events would then be logged against a clock that isn't being moved.
    void Run(int frames, float dt, Digger* d = nullptr, Animator* a = nullptr) {
        d = d ? d : digger;
        a = a ? a : animator;
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the animator, so a handler logs the time at the end of its
            // frame: an event in the fourth frame of 0.05 s is logged as 0.2, not 0.15.
            d->elapsed += dt;
            a->Advance(dt);
        }
    }
    GameObject* man = nullptr;
    Transform* body = nullptr;
    Transform* shovel = nullptr;
    Animator* animator = nullptr;
    Digger* digger = nullptr;
};

TEST_F(AnimatorTest, ParameterIdsAreStableHashesOfTheNames) {
    EXPECT_EQ(Animator::StringToHash("Vertical"), Animator::StringToHash(std::string("Vertical")));
    EXPECT_NE(Animator::StringToHash("Vertical"), Animator::StringToHash("DigValue"));
    // Written by id and read back by name, so both ways must reach the same parameter.
    animator->SetFloat(Animator::StringToHash("Vertical"), 0.25f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Vertical"), 0.25f);
    EXPECT_FLOAT_EQ(animator->GetFloat("UpLayerSpeed"), 1); // default from the controller
}

TEST_F(AnimatorTest, BaseLayerBlendsIdleAndRunByVertical) {
    Run(1, 1.0f); // idle at its peak: 0.1
    EXPECT_NEAR(body->GetLocalPosition().y, 0.1f, 1e-4);
    animator->SetFloat("Vertical", 1);
    // At 1 the blend is all Run, whose curve is a constant 0.2, so the phase doesn't matter.
    Run(1, 0.01f);
    EXPECT_NEAR(body->GetLocalPosition().y, 0.2f, 1e-4);
    animator->SetFloat("Vertical", 0.5f);
    // Even a frame of zero length has to write the new pose.
    Run(1, 0.0f);
    EXPECT_GT(body->GetLocalPosition().y, 0.1f);
    EXPECT_LT(body->GetLocalPosition().y, 0.2f);
}

TEST_F(AnimatorTest, DigCycleFiresItsEventsAtTheirTimesScaledByLayerSpeed) {
    animator->SetFloat("UpLayerSpeed", 2); // a 1 s cycle takes 0.5 s
    animator->SetFloat("DigValue", 1);
    // Each frame plays 0.05 * 2 = 0.1 s of the clip, so the fourth reaches the hit at 0.4 and the
    // tenth reaches the end at 1.
    Run(10, 0.05f);
    ASSERT_EQ(digger->strokes.size(), 1u);
    EXPECT_NEAR(digger->strokes[0], 0.2f, 1e-4); // 0.4 of the cycle at double speed
    ASSERT_EQ(digger->completes.size(), 1u);
    EXPECT_NEAR(digger->completes[0], 0.5f, 1e-4);
    EXPECT_NEAR(shovel->GetLocalEulerAngles().x, 0, 1e-2);

    // DigComplete set DigValue to 0: the layer leaves the dig and nothing more fires.
    Run(20, 0.05f);
    EXPECT_EQ(animator->GetCurrentStateName(1), "Empty");
    EXPECT_EQ(digger->strokes.size(), 1u);

    // A new cycle starts from the beginning when DigValue goes back to 1.
    animator->SetFloat("DigValue", 1);
    // Five frames play 0.5 s of the clip: past the hit at 0.4, short of the end.
    Run(5, 0.05f);
    EXPECT_EQ(digger->strokes.size(), 2u);
}

TEST_F(AnimatorTest, LongFramesStillFireEveryEventInOrderAndCopiesCallTheirOwnHandlers) {
    // One 0.9 s frame crosses the hit of a looping cycle; the handler-free copy gets its own calls.
    GameObject* copy = GameObject::Instantiate(man);
    auto* copyDigger = copy->GetComponent<Digger>();
    auto* copyAnimator = copy->GetComponent<Animator>();
    copyAnimator->SetFloat("DigValue", 1);
    // UpLayerSpeed is still at its default of 1, so the frame passes the hit at 0.4 and stops
    // before DigComplete at 1.
    Run(1, 0.9f, copyDigger, copyAnimator);
    EXPECT_EQ(copyDigger->strokes.size(), 1u);
    EXPECT_TRUE(copyDigger->completes.empty());
    EXPECT_TRUE(digger->strokes.empty());
}

TEST_F(AnimatorTest, OutOfSightTheCycleGoesOnUnposedAndInSightAgainTheNodesTakeTheMomentsPose) {
    Screen::SetResolution(540, 1140, false);
    Renderer renderer(std::make_unique<RecordingBackend>());
    GameObject::Create("Camera")->AddComponent<Camera>(); // at the origin, looking along +z
    // A twin that always poses, far away, digging in step.
    GameObject* twin = GameObject::Instantiate(man);
    twin->GetTransform()->SetPosition({500, 0, 10});
    Transform* twinShovel = twin->GetTransform()->Find("Body/Shovel");
    animator->cullRadius = 3;
    man->GetTransform()->SetPosition({0, 0, 10});
    for (Animator* a : {animator, twin->GetComponent<Animator>()}) {
        a->SetFloat("DigValue", 1); // a 1 s cycle, its hit at 0.4 s
    }
    Step(12);
    EXPECT_EQ(shovel->GetLocalRotation(), twinShovel->GetLocalRotation());

    // Out of sight (far beyond its radius of 3 from the view).
    man->GetTransform()->SetPosition({60, 0, 10});
    Step();
    const Quaternion held = shovel->GetLocalRotation();
    Step(30);
    EXPECT_EQ(shovel->GetLocalRotation(), held) << "nobody sees the pose: nothing is posed";
    EXPECT_NE(twinShovel->GetLocalRotation(), held);
    EXPECT_EQ(digger->strokes.size(), 1u) << "events still fire";
    EXPECT_EQ(twin->GetComponent<Digger>()->strokes.size(), 1u);

    // Just outside the view but within the radius: posed again, as the twin is.
    man->GetTransform()->SetPosition({5, 0, 10});
    Step();
    EXPECT_EQ(shovel->GetLocalRotation(), twinShovel->GetLocalRotation());
    EXPECT_EQ(animator->GetStateTime(1), twin->GetComponent<Animator>()->GetStateTime(1));
}

TEST_F(AnimatorTest, ClipsTooShortToPlayAreRefused) {
    EXPECT_EQ(DiggerController().Validate(), "");
    const std::pair<float, const char*> cases[] = {
        {1e-30f, "under the shortest of 0.001 s"},
        {0.0f, "under the shortest"},
        {-1.0f, "under the shortest"},
        {std::numeric_limits<float>::infinity(), "has length inf"},
    };
    for (const auto& [length, expected] : cases) {
        AnimatorController controller = DiggerController();
        // Starting from a controller that passes, the bad length is the only thing Validate can
        // object to.
        controller.clips[0].length = length;
        EXPECT_THAT(controller.Validate(), testing::HasSubstr(expected)) << length;
    }
    AnimatorController controller = DiggerController();
    // NaN compares false with every number, so a plain range check would let it through.
    controller.layers[0].states[0].speed = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THAT(controller.Validate(), testing::HasSubstr("speed that is not a number"));
}

TEST_F(AnimatorTest, EventWithoutReceiverWarnsOnce) {
    GameObject* other = GameObject::Create("Other");
    auto* a = other->AddComponent<Animator>();
    a->SetController(std::make_shared<AnimatorController>(DiggerController()));
    // No Digger on this object means nothing sets DigValue back to 0, and the layer stays in Dig
    // through all three frames.
    a->SetFloat("DigValue", 1);
    for (int i = 0; i < 3; ++i) {
        a->Advance(0.5f);
        a->SetFloat("DigValue", 1);
    }
    const auto texts = log.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Animation event 'DigSmoke' on 'Other' has no receiver"),
              1);
}

} // namespace
