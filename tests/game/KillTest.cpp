// The real game killed at a hundred random moments while the bot digs and buys, restarted each
// time on the same data folder, the way a phone kills a game in the background: no save is
// ever unreadable, nothing the player earned goes back, and every first reward that was thrown
// reaches the player in the end.
#include "support/GameRun.h"
#include "support/Sanitized.h"

#include "kernel/storage/EncryptionUtils.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sys/wait.h>
#include <thread>

using QuarnTest::ReadSave;
using QuarnTest::TempFolder;

namespace {

// The treasure each first-reward hole of world 1 gives, by hole id (x * 10000 + z, floored).
std::map<int, int> TreasureHoles() {
    std::ifstream in(std::string(QUARN_SOURCE_DIR) + "/assets/Game/WorldData/World1.asset");
    const nlohmann::json layout = nlohmann::json::parse(in);
    std::map<int, int> out;
    for (const auto& hole : layout["Holes"]) {
        const int config = hole["ConfigId"];
        if (config == 5 || config == 6) { // the cup's hole and the crown's hole
            const auto x = static_cast<int>(std::floor(hole["Pos"][0].get<double>()));
            const auto z = static_cast<int>(std::floor(hole["Pos"][2].get<double>()));
            out[x * 10000 + z] = config == 5 ? 10 : 11;
        }
    }
    return out;
}

// A world save with the ring south of the start open, so the cup's hole is in reach early.
void WriteStartingWorld(const TempFolder& data) {
    const std::string key = "KillTestKillTestKillTestKillTest";
    const std::string json =
        R"({"buildList":[],"platformList":[{"Index":-20000,"Cost":25},)"
        R"({"Index":-30000,"Cost":250}],"sandBuild":[],"openTreasure":[],"holeFirstDropped":[]})";
    data.Write("world1.data", key + Kernel::EncryptionUtils::Encrypt(json, key));
}

// What must never go back: experience, level, treasures, rewards recorded, everything paid.
struct Progress {
    int exp = 0;
    int level = 0;
    size_t treasures = 0;
    size_t firstRewards = 0;
    long paid = 0;
};

long Paid(const nlohmann::json& world, const char* list) {
    long paid = 0;
    if (world.is_object() && world.contains(list)) {
        for (const auto& entry : world[list]) {
            paid += entry.value("Cost", 0);
        }
    }
    return paid;
}

// Hole ids named by "Hole <id> throws its first reward" in a log file.
// The first-reward holes a run's log says were thrown; with `before`, only those thrown before
// that much game time (read from the bot's decision lines), so a throw in the very last moments of
// a run, which can't arrive before it ends, isn't counted.
std::set<int> ThrownRewards(const std::filesystem::path& log, double before = 1e30) {
    std::ifstream in(log);
    std::set<int> out;
    static const std::regex line("Hole (-?[0-9]+) throws its first reward");
    static const std::regex decision("Bot ([0-9]+\\.[0-9]+):");
    double time = 0;
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (std::regex_search(text, m, decision)) {
            time = std::stod(m[1]);
        } else if (std::regex_search(text, m, line) && time < before) {
            out.insert(std::stoi(m[1]));
        }
    }
    return out;
}

#if QUARN_TEST_SANITIZED
// A sanitized frame is several times slower: the last run is short enough for the time limit, and
// may end before the bot reaches a first-reward hole.
constexpr bool SANITIZED = true;
constexpr const char* FINAL_RUN_SECONDS = "600";
#else
// Long enough for the bot to reach a first-reward hole at its pace.
constexpr bool SANITIZED = false;
constexpr const char* FINAL_RUN_SECONDS = "4000";
#endif

TEST(KillTest, AHundredKillsWhileDiggingAndBuyingLoseNoSaveNoProgressAndNoReward) {
    // On disk, where each save's flush slows every life down: in memory the bot gets further in
    // each life, and then first rewards thrown in a killed run are found never to arrive.
    TempFolder data(true);
    WriteStartingWorld(data);
    const std::map<int, int> treasures = TreasureHoles();
    ASSERT_EQ(treasures.size(), 2u);
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> lifetime(100, 500); // milliseconds of wall time
    std::set<int> thrown;
    Progress last;
    // Every reward the world save records was credited in the user save.
    auto checkRecordedRewards = [&](const nlohmann::json& user, const nlohmann::json& world,
                                    const std::string& when) {
        const std::vector<int> owned =
            user.is_object() ? user.value("Treasures", std::vector<int>{}) : std::vector<int>{};
        for (int hole : world.value("holeFirstDropped", std::vector<int>{})) {
            ASSERT_TRUE(treasures.count(hole)) << when << ": unknown first-reward hole " << hole;
            EXPECT_NE(std::find(owned.begin(), owned.end(), treasures.at(hole)), owned.end())
                << when << ": hole " << hole << " is recorded as given but its treasure never arrived";
        }
    };
    for (int kill = 0; kill < 100; ++kill) {
        const auto log = data.Path() / ("run" + std::to_string(kill) + ".log");
        const int child = QuarnTest::StartGame(
            data, {"--autoplay", "--seed", std::to_string(kill), "--seconds", "3600", "--log", log.string()});
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(lifetime(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string when = "after kill " + std::to_string(kill);
        const nlohmann::json user = ReadSave(data.Path() / "user.data");
        const nlohmann::json world = ReadSave(data.Path() / "world1.data");
        ASSERT_TRUE(world.is_object()) << when;
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
            ASSERT_NE(entry.path().extension(), ".bad") << when << ": a save was found unreadable";
        }
        Progress now;
        if (user.is_object()) {
            now.exp = user.value("Exp", 0);
            now.level = user.value("Level", 0);
            now.treasures = user.value("Treasures", std::vector<int>{}).size();
        }
        now.firstRewards = world.value("holeFirstDropped", std::vector<int>{}).size();
        now.paid = Paid(world, "platformList") + Paid(world, "buildList");
        EXPECT_GE(now.exp, last.exp) << when;
        EXPECT_GE(now.level, last.level) << when;
        EXPECT_GE(now.treasures, last.treasures) << when;
        EXPECT_GE(now.firstRewards, last.firstRewards) << when;
        EXPECT_GE(now.paid, last.paid) << when;
        checkRecordedRewards(user, world, when);
        last = now;
        const std::set<int> found = ThrownRewards(log);
        thrown.insert(found.begin(), found.end());
        std::filesystem::remove(log);
    }
    // Played on without a kill: every reward a killed run threw comes again and arrives. Rewards
    // first thrown in this last run may still lie where they fell when it ends; they are not lost,
    // since a reward is recorded only once it is credited (checked after every kill above).
    const std::set<int> thrownInKills = thrown;
    const auto log = data.Path() / "last.log";
    const int child = QuarnTest::StartGame(data, {"--autoplay", "--seed", "99", "--dt", "0.05", "--seconds",
                                                  FINAL_RUN_SECONDS, "--log", log.string()});
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::set<int> found = ThrownRewards(log);
    thrown.insert(found.begin(), found.end());
    const nlohmann::json user = ReadSave(data.Path() / "user.data");
    const nlohmann::json world = ReadSave(data.Path() / "world1.data");
    checkRecordedRewards(user, world, "at the end");
    EXPECT_GE(user.value("Exp", 0), last.exp);
    EXPECT_GT(Paid(world, "platformList") + Paid(world, "buildList"), 275) << "the bot dug and bought";
    if (!SANITIZED) {
        EXPECT_FALSE(thrown.empty()) << "the bot never reached a first-reward hole: the test proves little";
    }
    const std::vector<int> recorded = world.value("holeFirstDropped", std::vector<int>{});
    for (int hole : thrownInKills) {
        EXPECT_NE(std::find(recorded.begin(), recorded.end(), hole), recorded.end())
            << "hole " << hole << " threw its first reward in a killed run and it never arrived";
    }
}

} // namespace
