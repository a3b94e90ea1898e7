/*
 * Feeds small JSON input scripts to InputScript and checks what Input reports frame by frame.
 * Every test parses a script, calls Start, and then gives it chosen times through FrameAt, so no
 * real clock is involved. The last test only parses, and checks the error text for bad entries.
 */
#include "support/TestWorld.h"

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Screen.h"

using namespace Engine;

namespace {

class InputScriptTest : public QuarnTest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The height matters: script y counts from the top and Input's from the bottom, so y =
        // 1000 arrives as 1140 - 1000 = 140.
        Screen::SetResolution(540, 1140, false);
    }
    // One frame: feed the script at `t`, then run the frame (which latches the input).
    void FrameAt(InputScript& script, double t) {
        // Feeding must come before Step, or the events would be seen one frame late.
        script.Feed(t);
        Step();
    }
};

TEST_F(InputScriptTest, PointerEventsFlipTheYAxisAndArriveInTheirOwnFrames) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(R"([{"t": 0.0, "pointer": "down", "x": 100, "y": 1000},
                                 {"t": 0.0, "pointer": "up", "x": 100, "y": 1000}])",
                             &error))
        << error;
    script.Start();
    FrameAt(script, 0.0);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::GetPointerPosition(), Vector2(100, 140));
    // Both events are due at 0.0, yet the up waits for a second frame. Given together, the press
    // could never be seen as held or down by game code.
    FrameAt(script, 0.0);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointerHeld());
    EXPECT_TRUE(script.IsFinished());
}

TEST_F(InputScriptTest, StickPressesAtTheCentreDragsAFullRadiusAndLiftsAfterHold) {
    InputScript script;
    ASSERT_TRUE(script.Parse(R"([{"t": 1.0, "stick": [0, 1], "hold": 0.5}])", nullptr));
    // The centre and radius come from a callback, already in Input's coordinates, so no flip is
    // applied to them.
    script.SetStickResolver([] { return InputScript::StickGeometry{{270, 200}, 100}; });
    script.Start();
    FrameAt(script, 0.9);
    EXPECT_FALSE(Input::GetPointerHeld());
    FrameAt(script, 1.0);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::GetPointerPosition(), Vector2(270, 200));
    // The drag comes one frame after the press: centre (270, 200) plus the direction (0, 1) times
    // the radius 100 gives (270, 300).
    FrameAt(script, 1.1);
    EXPECT_TRUE(Input::GetPointerHeld());
    EXPECT_EQ(Input::GetPointerPosition(), Vector2(270, 300));
    FrameAt(script, 1.4);
    EXPECT_TRUE(Input::GetPointerHeld());
    // The hold counts from the entry's own time, so 1.0 + 0.5 lifts the pointer at 1.5.
    FrameAt(script, 1.5);
    EXPECT_TRUE(Input::GetPointerUp());
}

TEST_F(InputScriptTest, KeysSteerForTheirHoldWithoutTouchingThePointer) {
    InputScript script;
    ASSERT_TRUE(script.Parse(R"([{"t": 1.0, "keys": [0, -1], "hold": 0.5}])", nullptr));
    script.Start();
    FrameAt(script, 1.0);
    EXPECT_EQ(Input::GetKeyAxis(), Vector2(0, -1));
    EXPECT_FALSE(Input::GetPointerHeld());
    FrameAt(script, 1.4);
    EXPECT_EQ(Input::GetKeyAxis(), Vector2(0, -1));
    // The axis returns to zero in the first frame at or after 1.0 + 0.5, and only then is the
    // script finished.
    FrameAt(script, 1.5);
    EXPECT_EQ(Input::GetKeyAxis(), Vector2(0, 0));
    EXPECT_TRUE(script.IsFinished());
}

TEST_F(InputScriptTest, MalformedEntriesAreReportedWithTheirIndex) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each text is a fragment of the message, not all of it. Entries count from 0, so the fault in
    // the second one is reported as entry 1. The number 1e999 is too large for a double and is
    // refused by the JSON parser itself, before any entry is looked at.
    const Case cases[] = {
        {"{}", "JSON array"},
        {"[1", "not valid JSON"},
        {R"([{"pointer": "down", "x": 1, "y": 2}])", "entry 0: needs a number \"t\""},
        {R"([{"t": 0, "pointer": "tap", "x": 1, "y": 2}])", "entry 0: \"pointer\" must be"},
        {R"([{"t": 0, "pointer": "up", "x": 1, "y": 2}, {"t": 1, "stick": [1]}])",
         "entry 1: \"stick\" must be"},
        {R"([{"t": 0, "stick": [0, 1]}])", "needs a non-negative number \"hold\""},
        {R"([{"t": -1, "pointer": "up", "x": 1, "y": 2}])", "can't be negative"},
        {R"([{"t": 0, "keys": [0]}])", "\"keys\" must be [x, y]"},
        {R"([{"t": 0, "keys": [0, 1]}])", "a keys entry needs"},
        {R"([{"t": 1e999, "pointer": "up", "x": 1, "y": 2}])", "not valid JSON"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.json, &error)) << c.json;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.json << " gave: " << error;
    }
}

} // namespace
