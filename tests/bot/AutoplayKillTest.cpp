// The bot killed without warning again and again, the way a phone kills a game in the
// background, and restarted on the same data folder each time: every save stays readable, the
// progress never goes back, and the game picks up where its saves left it until both worlds
// are bought out. The player starts rich so that a whole game fits in a short test.
#include "support/GameRun.h"
#include "support/Sanitized.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <vector>

using QuarnTest::GameRun;
using QuarnTest::ReadSave;
using QuarnTest::RunGame;
using QuarnTest::TempFolder;

namespace {

#if QUARN_TEST_SANITIZED
// A sanitized frame is several times slower: fewer kills, and the last run is judged on picking up
// and buying on from the saves rather than on finishing the whole game in the time limit.
constexpr bool SANITIZED = true;
constexpr int KILLS = 10;
#else
constexpr bool SANITIZED = false;
constexpr int KILLS = 20;
#endif

// Everything paid so far in the worlds' files, and the player's level and experience.
std::tuple<long, int, int> Progress(const TempFolder& data, std::initializer_list<const char*> files = {
                                                                "world1.data", "world2.data"}) {
    long paid = 0;
    for (const char* file : files) {
        const nlohmann::json world = ReadSave(data.Path() / file);
        if (!world.is_object()) {
            continue;
        }
        for (const char* list : {"platformList", "buildList"}) {
            for (const auto& entry : world.value(list, nlohmann::json::array())) {
                paid += entry.value("Cost", 0L);
            }
        }
    }
    const nlohmann::json user = ReadSave(data.Path() / "user.data");
    if (!user.is_object()) {
        return {paid, 0, 0};
    }
    return {paid, user.value("Level", 0), user.value("Exp", 0)};
}

// A rich player in `world`, as a save in `data`.
void WriteRichPlayer(const TempFolder& data, int world) {
    ASSERT_TRUE(QuarnTest::WriteSaveJson(data, "user.data",
                                         {{"Level", 20},
                                          {"Exp", 0},
                                          {"Gold", 5000000},
                                          {"Sand", 50000000},
                                          {"World", world},
                                          {"UnLockWorld", world},
                                          {"UpgradeLevel", nlohmann::json::object()},
                                          {"Treasures", nlohmann::json::array()}}));
}

// Starts the bot on `data` `kills` times and kills it each time: once it has saved something (a
// sanitized build boots slowly), then at a random moment. The progress in `files` must never go
// back; returns the last.
//
// A life after the first save lasts up to 1.2 s, or up to three times what the boot to that save
// took when that is longer: on a loaded machine (a sanitized build beside seven other tests on two
// cores) a life of fixed length ends before the bot reaches anything to buy, every time.
std::tuple<long, int, int> KillRepeatedly(const TempFolder& data, int kills, unsigned seed,
                                          std::initializer_list<const char*> files) {
    using Clock = std::chrono::steady_clock;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    std::tuple<long, int, int> last{0, 0, 0};
    const std::filesystem::path userSave = data.Path() / "user.data";
    for (int kill = 0; kill < kills; ++kill) {
        const auto written = std::filesystem::last_write_time(userSave);
        const Clock::time_point started = Clock::now();
        const int child =
            QuarnTest::StartGame(data, {"--autoplay", "--dt", "0.05", "--seed", std::to_string(kill)});
        EXPECT_GT(child, 0);
        if (child <= 0) {
            return last;
        }
        for (int wait = 0; wait < 600 && std::filesystem::last_write_time(userSave) == written; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        const auto boot = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
        const double longest = std::max(1200.0, 3.0 * static_cast<double>(boot.count()));
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(share(random) * longest)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const auto now = Progress(data, files);
        EXPECT_GE(now, last) << "progress went back after kill " << kill;
        last = now;
    }
    return last;
}

TEST(AutoplayKillTest, KilledAtRandomMomentsTheBotResumesFromItsSavesAndStillBuysOutBothWorlds) {
    TempFolder data;
    WriteRichPlayer(data, 1);
    const std::tuple<long, int, int> last =
        KillRepeatedly(data, KILLS, 20261224, {"world1.data", "world2.data"});
    EXPECT_GT(std::get<0>(last), 0) << "the killed runs bought something";
    // Left alone at last, the bot finishes from where the saves are.
    std::vector<std::string> args{"--autoplay", "--dt", "0.05", "--seed", "99"};
    if (SANITIZED) {
        args.insert(args.end(), {"--seconds", "300"});
    }
    const GameRun run = RunGame(data, args);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    if (SANITIZED) {
        EXPECT_GT(std::get<0>(Progress(data)), std::get<0>(last)) << "the bot bought on from its saves";
    } else {
        EXPECT_FALSE(run.state["bot"]["finished"].is_null()) << run.state["bot"].dump();
        EXPECT_GE(std::get<0>(Progress(data)), std::get<0>(last));
    }
}

// The same in a generated world: the saves of world 3 stay readable and its progress never goes
// back, whether a kill comes while the bot buys, digs or collects.
TEST(AutoplayKillTest, KilledAtRandomMomentsInAGeneratedWorldTheBotBuysOnFromItsSaves) {
    TempFolder data;
    WriteRichPlayer(data, 3);
    const std::tuple<long, int, int> last = KillRepeatedly(data, KILLS / 2, 20270102, {"world3.data"});
    EXPECT_GT(std::get<0>(last), 0) << "the killed runs bought something";
    const QuarnTest::GameRun run =
        QuarnTest::RunGame(data, {"--autoplay", "--dt", "0.05", "--seed", "99", "--seconds", "120"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_GT(std::get<0>(Progress(data, {"world1.data", "world3.data", "world4.data"})), std::get<0>(last))
        << "the bot bought on from its saves";
    // A rich bot may buy world 3 out and sail on (to world 4, or back to finish world 1): what
    // matters is that no save of the generated world was taken for damaged and put aside.
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
        EXPECT_NE(entry.path().extension(), ".bad") << "a save was put aside: " << entry.path();
    }
    EXPECT_TRUE(ReadSave(data.Path() / "world3.data").is_object()) << "world 3's save reads";
}

} // namespace
