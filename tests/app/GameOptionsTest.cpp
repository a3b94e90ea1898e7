#include "app/GameOptions.h"

#include <gtest/gtest.h>

using Game::ParseGameOptions;

TEST(GameOptionsTest, ReadsEveryOption) {
    std::string error;
    auto o = ParseGameOptions({"--assets",   "a",
                               "--data-dir", "d",
                               "--size",     "1080x2280",
                               "--seed",     "7",
                               "--headless", "--dt",
                               "0.02",       "--seconds",
                               "3.5",        "--script",
                               "s.json",     "--dump-state",
                               "o.json",     "--screenshot",
                               "p.png",      "--log",
                               "l.txt"},
                              &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->assetsDir, "a");
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->width, 1080);
    EXPECT_EQ(o->height, 2280);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_TRUE(o->headless);
    EXPECT_DOUBLE_EQ(o->dt, 0.02);
    EXPECT_DOUBLE_EQ(*o->seconds, 3.5);
    EXPECT_FALSE(o->frames);
    EXPECT_EQ(o->scriptFile, "s.json");
    EXPECT_EQ(o->dumpStateFile, "o.json");
    EXPECT_EQ(o->screenshotFile, "p.png");
    EXPECT_EQ(o->logFile, "l.txt");
}

TEST(GameOptionsTest, DefaultsOpenThePortraitWindow) {
    auto o = ParseGameOptions({}, nullptr);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->headless);
    EXPECT_EQ(o->width, 540);
    EXPECT_EQ(o->height, 1140);
    EXPECT_DOUBLE_EQ(o->dt, 1.0 / 60.0);
}

TEST(GameOptionsTest, BadArgumentsNameTheProblem) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
        {{"--size", "540"}, "--size needs"},
        {{"--size", "0x100"}, "--size needs"},
        {{"--frames", "-3"}, "--frames needs"},
        {{"--frames", "10", "--seconds", "1"}, "excludes"},
        {{"--dt", "0"}, "--dt needs"},
        {{"--dt", "abc"}, "--dt needs"},
        {{"--dt", "1e-300"}, "from 0.0001 to 0.25"},
        {{"--dt", "0.5"}, "from 0.0001 to 0.25"},
        {{"--seed", "x"}, "--seed needs"},
        {{"--assets"}, "--assets"},
        {{"--package", "Game.pack", "--assets", "a"}, "excludes"},
        {{"--script", "--headless"}, "--script"},
        {{"--economy", "e.csv"}, "--autoplay"},
        {{"--text-boxes", "t.json"}, "--text-boxes needs --screenshot"},
        {{"--log-level", "loud"}, "--log-level needs"},
        {{"--language", "Japanese"}, "--language needs"},
        {{"--screenshot", "--help"}, "--screenshot"},
        {{"--dump-state=-x"}, "looks like an option"},
        {{"--log", "--seed", "3"}, "looks like an option"},
    };
    for (const auto& [args, expected] : cases) {
        std::string error;
        EXPECT_FALSE(ParseGameOptions(args, &error)) << expected;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

TEST(GameOptionsTest, HelpAndVersionStopBeforeAnythingRuns) {
    EXPECT_TRUE(ParseGameOptions({"--headless", "--help"}, nullptr)->help);
    EXPECT_TRUE(ParseGameOptions({"--version"}, nullptr)->version);
    const std::string help = Game::GameOptions::Help();
    for (const char* option :
         {"--assets",     "--package", "--data-dir",  "--size",     "--fullscreen", "--seed",
          "--headless",   "--dt",      "--frames",    "--seconds",  "--script",     "--dump-state",
          "--screenshot", "--log",     "--log-level", "--language", "--autoplay",   "--economy",
          "--version",    "--help",    "--text-boxes"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

TEST(GameOptionsTest, TheConsoleIsQuietUnlessToldByOptionOrEnvironment) {
    using Engine::LogLevel;
    EXPECT_EQ(ParseGameOptions({}, nullptr)->logLevel, LogLevel::Warning);
    EXPECT_EQ(ParseGameOptions({}, nullptr, "info")->logLevel, LogLevel::Info);
    // The option wins over the environment.
    EXPECT_EQ(ParseGameOptions({"--log-level", "ERROR"}, nullptr, "debug")->logLevel, LogLevel::Error);
    std::string error;
    EXPECT_FALSE(ParseGameOptions({}, &error, "chatty"));
    EXPECT_NE(error.find("QUARN_LOG_LEVEL"), std::string::npos) << error;
}
