#pragma once

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace QuarnTest {

// Base fixture for anything that touches scene objects: every test starts and ends with an
// empty world and a clock at zero, with console logging off and a capture of every line.
class WorldTest : public ::testing::Test {
protected:
    static constexpr uint64_t TEST_SEED = 20261223u;

    void SetUp() override {
        Engine::Log::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
        // The game's draws are seeded from the system unless told otherwise: tests repeat theirs.
        Engine::Random::InitState(TEST_SEED);
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::Log::SetConsoleEnabled(true);
    }
    // Runs `frames` frames of `dt` seconds.
    void Step(int frames = 1, float dt = 1.0f / 60.0f) { Engine::Runtime::Step(frames, dt); }

    Engine::LogCapture log;
};

} // namespace QuarnTest
