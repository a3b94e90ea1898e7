/*
 * Drives an on-screen joystick with fed pointer and key input and checks the events it sends and
 * where its parts stand. The fixture builds a small canvas whose units equal pixels, so touch
 * positions and anchored positions can be compared directly. Input is fed first and handled by the
 * following Step, after which a Recorder holds the events in the order they arrived. Later tests
 * build on the same numbers: rest place (270, 300) on screen and a radius of 200.
 */
#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameServices.h"
#include "game/characters/InputJoystick.h"
#include "kernel/events/Event.h"
#include "kernel/events/IEventDispatcher.h"

#include <glm/geometric.hpp>

#include <string>
#include <vector>

using Engine::Vector2;
using Engine::Vector3;
using Quarn::InputJoystick;

namespace {

// The object is created with a RectTransform as its transform, which is what makes the cast valid.
// Where the anchors span an area, a size of 0 fills that span; where they meet in a point, the
// size is the rect's own.
Engine::RectTransform* MakeRect(const std::string& name, Engine::Transform* parent, Vector2 anchorMin,
                                Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
    auto* rect = static_cast<Engine::RectTransform*>(
        Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent)->GetTransform());
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// Records the joystick's game events.
struct Recorder {
    // Each event adds its type, but only a move adds a vector, so the two lists have different
    // lengths. The any_cast throws if a move ever carries something other than a Vector3.
    void OnEvent(Kernel::Event* e) {
        types.push_back(e->Type());
        if (e->Type() == InputJoystick::JOYSTICK_MOVE) {
            moves.push_back(std::any_cast<Vector3>(e->Data()));
        }
    }
    std::vector<std::string> types;
    std::vector<Vector3> moves;
};

// A 540x1140 screen at one UI unit a pixel; the touch area is the lower half, the base rests
// 300 units up at its centre.
class InputJoystickTest : public QuarnTest::WorldTest {
protected:
    // Listeners are added while the canvas is inactive, so they are in place before the stick
    // wakes and could send anything.
    void SetUp() override {
        WorldTest::SetUp();
        Engine::Input::Reset();
        Engine::GameObject* canvasObject = Engine::GameObject::CreateWith<Engine::RectTransform>("Canvas");
        auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
        canvas->scaleMode = Engine::CanvasScaleMode::ConstantPixelSize;
        canvas->constantScaleFactor = 1;
        area = MakeRect("Trigger", canvasObject->GetTransform(), {0, 0}, {1, 0.5f}, {0, 0}, {0, 0}, {0, 0});
        // Fully transparent, but an Image is what lets the area receive touches.
        area->GetGameObject()->AddComponent<Engine::Image>()->SetColor({1, 1, 1, 0});
        // Anchored to the middle of the area's lower edge, so a touch at screen x gives an
        // anchored x of x - 270.
        base = MakeRect("Base", area, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 300}, {300, 300});
        knob = MakeRect("Knob", base, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
        arrow = MakeRect("Arrow", base, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
        // Above the touch area: touches there never reach the stick.
        MakeRect("TopPanel", canvasObject->GetTransform(), {0, 0.5f}, {1, 1}, {0, 0}, {0, 0}, {0, 0})
            ->GetGameObject()
            ->AddComponent<Engine::Image>();
        // Fields first, as a template sets them, then the stick wakes.
        canvasObject->SetActive(false);
        joystick = canvasObject->AddComponent<InputJoystick>();
        joystick->Trigger = area;
        joystick->joystickRoot = base;
        joystick->joystickNode = knob;
        joystick->joystickDirection = arrow;
        for (std::string_view type :
             {InputJoystick::JOYSTICK_START, InputJoystick::JOYSTICK_MOVE, InputJoystick::JOYSTICK_END}) {
            Quarn::GameServices::Dispatcher().AddListener(type, Listener());
        }
        canvasObject->SetActive(true);
        Step();
    }
    // The two static callbacks capture local counters of a test by reference, so they must be
    // cleared before another test can call them. Input and tweens are global as well and would
    // leak into the next test.
    void TearDown() override {
        for (std::string_view type :
             {InputJoystick::JOYSTICK_START, InputJoystick::JOYSTICK_MOVE, InputJoystick::JOYSTICK_END}) {
            Quarn::GameServices::Dispatcher().RemoveListener(type, Listener());
        }
        InputJoystick::OnJoystickTap = nullptr;
        InputJoystick::OnJoystickMoveEnd = nullptr;
        Engine::Input::Reset();
        Engine::Tweens::KillAll();
        WorldTest::TearDown();
    }
    // Binds the same recorder and method on each call, so the callback given to RemoveListener
    // matches the one added in SetUp.
    Kernel::EventCallback Listener() { return Kernel::EventCallback::Bind(&events, &Recorder::OnEvent); }
    void Down(Vector2 p) {
        Engine::Input::FeedPointerDown(p);
        Step();
    }
    void Move(Vector2 p) {
        Engine::Input::FeedPointerMove(p);
        Step();
    }
    void Up(Vector2 p) {
        Engine::Input::FeedPointerUp(p);
        Step();
    }
    Vector2 BasePos() const { return base->GetAnchoredPosition(); }

    Engine::RectTransform* area = nullptr;
    Engine::RectTransform* base = nullptr;
    Engine::RectTransform* knob = nullptr;
    Engine::RectTransform* arrow = nullptr;
    InputJoystick* joystick = nullptr;
    Recorder events;
};

TEST_F(InputJoystickTest, QuickTouchIsATapAndStillStartsAndEnds) {
    int taps = 0;
    InputJoystick::OnJoystickTap = [&taps] { ++taps; };
    Down({100, 200});
    EXPECT_TRUE(joystick->IsInputing());
    // The press at x 100 puts the base at -170, measured from the middle of the 540 pixel screen.
    EXPECT_EQ(BasePos(), Vector2(100 - 270, 200)) << "the base jumps under the finger";
    Up({100, 200});
    EXPECT_EQ(taps, 1);
    ASSERT_FALSE(events.types.empty());
    EXPECT_EQ(events.types.front(), "JOYSTICK_START");
    EXPECT_EQ(events.types.back(), "JOYSTICK_END");
    // A finger that has not moved gives a zero direction, sent as a move like any other.
    EXPECT_EQ(events.moves.front(), Vector3(0, 0, 0));
}

TEST_F(InputJoystickTest, LongRestingTouchIsNoTap) {
    int taps = 0;
    InputJoystick::OnJoystickTap = [&taps] { ++taps; };
    Down({100, 200});
    Step(8); // 0.13 s resting in the dead zone
    Up({100, 200});
    EXPECT_EQ(taps, 0);
}

// The direction is the finger's offset divided by the radius of 200 and capped at length 1: 100
// gives 0.5, while 200 and 300 both give 1. The knob follows the finger but stops at the radius.
TEST_F(InputJoystickTest, DirectionGrowsToTheRadiusThenStaysAtOne) {
    struct Case {
        float distance;
        float length;
        float knob;
    };
    for (const Case& c : {Case{100, 0.5f, 100}, Case{200, 1, 200}, Case{300, 1, 200}}) {
        SCOPED_TRACE(c.distance);
        Down({270, 200});
        // 0.6 and 0.8 form a vector of length 1, so the finger is exactly `distance` from the
        // press point.
        Move({270 + c.distance * 0.6f, 200 + c.distance * 0.8f});
        const Vector3 direction = events.moves.back();
        EXPECT_NEAR(glm::length(direction), c.length, 1e-4f);
        EXPECT_NEAR(direction.y / direction.x, 0.8f / 0.6f, 1e-4f);
        EXPECT_EQ(direction.z, 0);
        EXPECT_NEAR(glm::length(knob->GetLocalPosition()), c.knob, 1e-3f);
        // The arrow points along the stick.
        const Vector3 up = arrow->GetRotation() * Engine::Math::UP;
        EXPECT_NEAR(glm::dot(up, glm::normalize(direction)), 1, 1e-4f);
        Up({270, 200});
        // Lets the base and knob finish returning before the next case presses again.
        Step(20);
    }
}

// Press and drag are fed without a Step between them. The offset (60, 80) is 100 long, half the
// radius. Taking the latest position as the press point would give a zero direction instead.
TEST_F(InputJoystickTest, APressAndADragInOneFrameSteerFromWhereTheFingerWentDown) {
    // A slow frame on a phone: the finger went down and moved on before the frame began.
    Engine::Input::FeedPointerDown({270, 200});
    Engine::Input::FeedPointerMove({270 + 60, 200 + 80});
    Step();
    EXPECT_EQ(BasePos(), Vector2(0, 200)) << "the base sits where the finger went down";
    ASSERT_FALSE(events.moves.empty());
    const Vector3 direction = events.moves.back();
    EXPECT_NEAR(direction.y / direction.x, 0.8f / 0.6f, 1e-4f);
    EXPECT_NEAR(glm::length(direction), 0.5f, 1e-4f);
}

// The press decides who owns the touch: at y 900 it lands on the top panel, so moving down into
// the touch area later starts nothing.
TEST_F(InputJoystickTest, TouchOutsideTheAreaNeverDrags) {
    Down({270, 900});
    Move({270, 300});
    Move({300, 200});
    EXPECT_FALSE(joystick->IsInputing());
    EXPECT_TRUE(events.types.empty());
    Up({300, 200});
    EXPECT_TRUE(events.types.empty());
}

// The press leaves the base at (100, 100), about 224 units from home. Keeping a quarter each frame
// gives roughly 56, 14, 3.5, 0.87 and 0.22, and the next frame snaps, since 0.22 squared is below
// 0.1. That is six frames, well under the limit of 10.
TEST_F(InputJoystickTest, AfterReleaseBaseAndKnobCoverThreeQuartersAFrameThenSnap) {
    Down({370, 100});
    Move({370, 400});
    Up({370, 400});
    const Vector2 home(joystick->GetDefaultPos());
    ASSERT_EQ(home, Vector2(0, 300));
    Vector2 gap = BasePos() - home;
    float knobLength = glm::length(knob->GetLocalPosition());
    ASSERT_GT(glm::length(gap), 100);
    int frames = 0;
    while (joystick->NeedToRevert() && frames < 30) {
        Step();
        ++frames;
        const Vector2 now = BasePos() - home;
        // An exact comparison works because the snap sets the rest place itself; the quartering
        // alone would only come near it.
        if (now == Vector2(0, 0)) {
            EXPECT_LE(glm::dot(gap, gap), 0.1f + 1e-4f) << "snaps only when close";
        } else {
            EXPECT_NEAR(glm::length(now), glm::length(gap) * 0.25f, 1e-3f);
        }
        gap = now;
        const float k = glm::length(knob->GetLocalPosition());
        // The knob starts from a different distance than the base and may snap on another frame,
        // so both outcomes are allowed at each step.
        EXPECT_TRUE(k == 0 || std::abs(k - knobLength * 0.25f) < 1e-3f);
        knobLength = k;
    }
    EXPECT_EQ(BasePos(), home);
    EXPECT_EQ(knob->GetLocalPosition(), Vector3(0, 0, 0));
    EXPECT_LT(frames, 10);
}

// Both axes at 1 would be a vector of length 1.41, so the direction is brought back to length 1,
// about 0.7071 on each axis, and diagonal steering is no faster than straight.
TEST_F(InputJoystickTest, ArrowKeysPushTheStickFromItsRestPlace) {
    Engine::Input::FeedKeyAxis({1, 1});
    Step();
    ASSERT_FALSE(events.types.empty());
    EXPECT_EQ(events.types.front(), "JOYSTICK_START");
    const Vector3 direction = events.moves.back();
    EXPECT_NEAR(direction.x, 0.7071f, 1e-3);
    EXPECT_NEAR(direction.y, 0.7071f, 1e-3);
    EXPECT_NEAR(glm::length(knob->GetLocalPosition()), 200.0f, 1e-3) << "a full push";
    Engine::Input::FeedKeyAxis({0, 0});
    Step();
    EXPECT_EQ(events.types.back(), "JOYSTICK_END");
    EXPECT_EQ(std::count(events.types.begin(), events.types.end(), "JOYSTICK_START"), 1);
}

// Hiding ends a drag through OnJoystickMoveEnd alone, without a JOYSTICK_END event, and puts the
// base back at once instead of letting it glide. The later release must not send the missing end
// either.
TEST_F(InputJoystickTest, HidingDuringADragEndsItQuietly) {
    int ends = 0;
    InputJoystick::OnJoystickMoveEnd = [&ends] { ++ends; };
    Down({270, 200});
    Move({270, 350});
    joystick->ActiveJoystick(false);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(base->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(BasePos(), Vector2(0, 300));
    Up({270, 350});
    EXPECT_EQ(std::count(events.types.begin(), events.types.end(), "JOYSTICK_END"), 0);
    Down({270, 200});
    EXPECT_EQ(std::count(events.types.begin(), events.types.end(), "JOYSTICK_START"), 1)
        << "ignored while hidden";
    Up({270, 200});
    joystick->ActiveJoystick(true);
    EXPECT_TRUE(base->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(joystick->IsInputing()) << "the hidden drag is over";
    // Shown again, the keys steer and a new touch starts a new drag.
    Engine::Input::FeedKeyAxis({0, 1});
    Step();
    // One start came from the first drag and one from the keys; the touch ignored while hidden
    // added none.
    EXPECT_EQ(std::count(events.types.begin(), events.types.end(), "JOYSTICK_START"), 2);
    Engine::Input::FeedKeyAxis({0, 0});
    Step();
    EXPECT_EQ(events.types.back(), "JOYSTICK_END");
    Down({270, 200});
    EXPECT_EQ(std::count(events.types.begin(), events.types.end(), "JOYSTICK_START"), 3);
    Up({270, 200});
}

// The geometry describes the stick at rest even while the base sits under a finger at (100, 100).
// The radius is the travel of 200, not half the base's width of 300.
TEST_F(InputJoystickTest, StickGeometryIsTheRestCentreAndRadiusInPixels) {
    Down({100, 100});
    const auto geometry = joystick->GetStickGeometry(); // asked for mid-drag: still the rest place
    EXPECT_NEAR(geometry.centre.x, 270, 1e-3f);
    EXPECT_NEAR(geometry.centre.y, 300, 1e-3f);
    EXPECT_NEAR(geometry.radius, 200, 1e-3f);
    Up({100, 100});
    // The base has to be back at rest first. Pressing the reported centre and moving by the
    // reported radius must then give a full push, which ties the geometry to the real steering.
    Step(20);
    Down(geometry.centre);
    Move(geometry.centre + Vector2(0, geometry.radius));
    EXPECT_NEAR(events.moves.back().y, 1, 1e-4f);
}

} // namespace
