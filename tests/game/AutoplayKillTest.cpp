// The bot killed without warning again and again, the way a phone kills a game in the
// background, and restarted on the same data folder each time: every save stays readable, the
// progress never goes back, and the game picks up where its saves left it.
#include "support/GameRun.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using QuarnTest::GameRun;
using QuarnTest::RunGame;
using QuarnTest::TempFolder;

namespace {

// Starts build/quarn headless with the bot on `data`; returns the child's id.
pid_t StartBot(const TempFolder& data, const std::string& seed) {
    return QuarnTest::StartGame(data, {"--autoplay", "--seed", seed, "--seconds", "3600"});
}

using QuarnTest::ReadSave;

// How far the player has come: level first, then experience, then everything paid in world 1.
std::tuple<int, int, long> Progress(const TempFolder& data) {
    const nlohmann::json user = ReadSave(data.Path() / "user.data");
    const nlohmann::json world = ReadSave(data.Path() / "world1.data");
    long paid = 0;
    if (world.is_object()) {
        for (const auto& item : world.items()) {
            if (item.value().is_object()) {
                for (const auto& entry : item.value().items()) {
                    if (entry.value().is_number_integer()) {
                        paid += entry.value().get<long>();
                    }
                }
            }
        }
    }
    if (!user.is_object()) {
        return {0, 0, paid};
    }
    return {user.value("Level", 0), user.value("Exp", 0), paid};
}

TEST(AutoplayKillTest, KilledAtRandomMomentsTheBotResumesFromItsSavesAndNoSaveIsLost) {
    TempFolder data;
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> lifetime(150, 900); // milliseconds of wall time
    std::tuple<int, int, long> last{0, 0, 0};
    for (int kill = 0; kill < 30; ++kill) {
        const pid_t child = StartBot(data, std::to_string(kill));
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(lifetime(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const auto now = Progress(data);
        EXPECT_GE(now, last) << "progress went back after kill " << kill;
        last = now;
    }
    // Picked up again, the bot goes on from where the saves are.
    const GameRun run = RunGame(data, {"--autoplay", "--seed", "99", "--seconds", "30"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_GE(std::make_tuple(run.state["user"]["Level"].get<int>(), run.state["user"]["Exp"].get<int>()),
              std::make_tuple(std::get<0>(last), std::get<1>(last)));
#if defined(__SANITIZE_ADDRESS__)
    // Under the sanitizers a boot outlasts most of the lifetimes: judge the run that is not killed.
    EXPECT_GT(run.state["user"]["Exp"].get<int>() + run.state["user"]["Level"].get<int>(), 1);
#else
    EXPECT_GT(std::get<1>(last) + std::get<0>(last), 1) << "the killed runs got somewhere";
#endif
}

} // namespace
