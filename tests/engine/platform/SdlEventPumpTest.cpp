#include "support/TestWorld.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/platform/Window.h"

using namespace Engine;

namespace {

class SdlEventPumpTest : public QuarnTest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Input::Reset();
        pump.SetSizes(540, 1140, 1080, 2280); // a high-DPI window: two pixels a unit
    }
    void TearDown() override {
        Input::Reset();
        WorldTest::TearDown();
    }
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the coordinates must go into the member that matches the type:
        // `motion` for moves, `button` for presses and releases.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // SDL reports finger positions as fractions of the window from 0 to 1, with y growing
    // downwards.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    SdlEventPump pump;
};

TEST_F(SdlEventPumpTest, MouseIsTheFingerInBottomLeftPixels) {
    pump.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 40));
    Input::LatchFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    // Window units are doubled to pixels and y is flipped: (10, 40) becomes (20, 80) from the top,
    // which is 2200 from the bottom.
    EXPECT_EQ(Input::GetPointerPosition(), Vector2(20, 2280 - 80));
    pump.Handle(Mouse(SDL_MOUSEMOTION, 100, 1140));
    pump.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 1140));
    Input::LatchFrame();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::GetPointerPosition(), Vector2(200, 0));
}

TEST_F(SdlEventPumpTest, OnlyTheFirstFingerSteers) {
    pump.Handle(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    pump.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)); // a second finger is ignored
    pump.Handle(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
    Input::LatchFrame();
    // Finger 7 is at 0.25 * 1080 = 270 across and (1 - 0.25) * 2280 = 1710 up; the move of finger
    // 8 has left no trace.
    EXPECT_EQ(Input::GetPointerPosition(), Vector2(270, 1710));
    pump.Handle(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    Input::LatchFrame();
    // Lifting the ignored finger must not release the pointer that finger 7 still holds.
    EXPECT_TRUE(Input::GetPointerHeld());
    pump.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 1.0f));
    Input::LatchFrame();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::GetPointerPosition(), Vector2(540, 0));
}

TEST_F(SdlEventPumpTest, KeysSteerAndBackgroundPausesOnce) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_d;
    pump.Handle(key);
    key.key.keysym.sym = SDLK_UP;
    pump.Handle(key);
    Input::LatchFrame();
    EXPECT_EQ(Input::GetKeyAxis(), Vector2(1, 1));

    // Going to the background and being minimized both ask for a pause, yet the callback must hear
    // one `true`, then one `false` on return.
    std::vector<bool> pauses;
    pump.onPause = [&](bool p) { pauses.push_back(p); };
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    pump.Handle(e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    pump.Handle(e);
    e.type = SDL_APP_DIDENTERFOREGROUND;
    pump.Handle(e);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    e.type = SDL_QUIT;
    // Handle returns false on a quit event, which is how the caller learns that it should stop.
    EXPECT_FALSE(pump.Handle(e));
}

TEST_F(SdlEventPumpTest, EscapeGoesBackAndF11SwitchesFullScreenOncePerPress) {
    int backs = 0, switches = 0;
    pump.onBack = [&] { ++backs; };
    pump.onToggleFullscreen = [&] { ++switches; };
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_F11}) {
        key.key.keysym.sym = sym;
        pump.Handle(key);
        key.key.repeat = 1; // a held key repeats: not another press
        pump.Handle(key);
        key.key.repeat = 0;
    }
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(switches, 1);
}

TEST(WindowFitTest, TheWindowKeepsItsAspectWithinNinetyPercentOfTheUsableHeight) {
    struct Case {
        glm::ivec2 wanted, usable, fitted;
    };
    for (const Case& c : {Case{{540, 1140}, {1920, 1040}, {443, 936}},  // a 1080p desktop under a panel
                          Case{{540, 1140}, {2560, 1400}, {540, 1140}}, // fits already: kept
                          Case{{540, 1140}, {400, 3000}, {400, 844}},   // a narrow screen limits the width
                          Case{{540, 1140}, {0, 0}, {540, 1140}}}) {    // no display reported
        EXPECT_EQ(Engine::FitWindowSize(c.wanted, c.usable), c.fitted) << c.usable.x << "x" << c.usable.y;
    }
}

TEST(ApplicationArgumentsTest, ParsesTheRunModesAndRejectsBadValues) {
    AppOptions options;
    std::string error;
    const char* good[] = {"quarn",  "--headless", "--frames",     "30",
                          "--size", "720x1280",   "--screenshot", "a.png"};
    ASSERT_TRUE(Application::ParseArguments(8, good, options, error)) << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 30);
    EXPECT_EQ(options.width, 720);
    EXPECT_EQ(options.height, 1280);
    EXPECT_EQ(options.screenshotPath, "a.png");
    // The argument count includes the program name, so options start at index 1. The cases cover a
    // zero frame count, options whose value is absent, a size without a height, a well-formed size
    // that is still refused, and an unknown option.
    const std::vector<std::vector<const char*>> bad{{"quarn", "--frames", "0"}, {"quarn", "--frames"},
                                                    {"quarn", "--size", "720"}, {"quarn", "--size", "9x9"},
                                                    {"quarn", "--screenshot"},  {"quarn", "--fly"}};
    for (const auto& args : bad) {
        AppOptions o;
        EXPECT_FALSE(Application::ParseArguments(static_cast<int>(args.size()), args.data(), o, error))
            << args[1];
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
