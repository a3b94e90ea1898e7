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
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <thread>

using QuarnTest::ReadSave;
using QuarnTest::TempFolder;

namespace {

// A first-reward hole of a world: its world and the treasure its reward holds (0 for gold only).
using HoleKey = std::pair<int, int>; // (world, hole id: x * 10000 + z, floored)

// The first-reward holes of the worlds with a layout file (1 and 2), and their treasures.
std::map<HoleKey, int> FirstRewardHoles() {
    const std::string root = std::string(QUARN_SOURCE_DIR) + "/assets/Game/";
    std::map<int, int> rewardOf; // hole config -> treasure (0: none) of configs with a first reward
    std::ifstream table(root + "DataTables/Hole.txt");
    for (std::string line; std::getline(table, line);) {
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) {
            cells.push_back(cell);
        }
        if (line.empty() || line[0] == '#' || cells.size() < 10 || cells[9].empty()) {
            continue;
        }
        const int item = std::stoi(cells[9]); // the first item of "id,count|id,count"
        rewardOf[std::stoi(cells[1])] = item >= 10 && item <= 99 ? item : 0;
    }
    std::map<HoleKey, int> out;
    for (int world = 1; world <= 2; ++world) {
        std::ifstream in(root + "WorldData/World" + std::to_string(world) + ".asset");
        const nlohmann::json layout = nlohmann::json::parse(in);
        for (const auto& hole : layout["Holes"]) {
            if (const auto reward = rewardOf.find(hole["ConfigId"].get<int>()); reward != rewardOf.end()) {
                const auto x = static_cast<int>(std::floor(hole["Pos"][0].get<double>()));
                const auto z = static_cast<int>(std::floor(hole["Pos"][2].get<double>()));
                out[{world, x * 10000 + z}] = reward->second;
            }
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

// Every world save in the data folder, by world.
std::map<int, nlohmann::json> WorldSaves(const TempFolder& data) {
    static const std::regex name("world([0-9]+)\\.data");
    std::map<int, nlohmann::json> out;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name)) {
            out[std::stoi(m[1])] = ReadSave(entry.path());
        }
    }
    return out;
}

// The holes of world `world` whose first reward its save records as given.
std::vector<int> Recorded(const std::map<int, nlohmann::json>& worlds, int world) {
    const auto it = worlds.find(world);
    return it == worlds.end() || !it->second.is_object()
               ? std::vector<int>{}
               : it->second.value("holeFirstDropped", std::vector<int>{});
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

// What a run's log tells of first rewards: the holes that threw theirs, each with its world, and
// the world the run started in. (The log does not tell every voyage: a world the bot comes back
// to is not named again, so the world is read from the line of each throw itself.)
struct RunLog {
    std::set<HoleKey> thrown;
    int startWorld = 0;
};

RunLog ReadRunLog(const std::filesystem::path& log) {
    std::ifstream in(log);
    RunLog out;
    static const std::regex line("Hole (-?[0-9]+) of world ([0-9]+) throws its first reward");
    static const std::regex start("World ([0-9]+) is running");
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (out.startWorld == 0 && std::regex_search(text, m, start)) {
            out.startWorld = std::stoi(m[1]);
        } else if (std::regex_search(text, m, line)) {
            out.thrown.insert({std::stoi(m[2]), std::stoi(m[1])});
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
    TempFolder data;
    WriteStartingWorld(data);
    const std::map<HoleKey, int> rewards = FirstRewardHoles();
    ASSERT_EQ(rewards.size(), 4u); // the cup's and the crown's holes, and two of gold in world 2
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> lifetime(100, 500); // milliseconds of wall time
    std::set<HoleKey> thrown;
    Progress last;
    // Every reward a world save records is a first-reward hole of that world, and a treasure in
    // it was credited in the user save.
    auto checkRecordedRewards = [&](const nlohmann::json& user, const std::map<int, nlohmann::json>& worlds,
                                    const std::string& when) {
        const std::vector<int> owned =
            user.is_object() ? user.value("Treasures", std::vector<int>{}) : std::vector<int>{};
        for (int world = 1; world <= 2; ++world) {
            for (int hole : Recorded(worlds, world)) {
                const auto reward = rewards.find({world, hole});
                ASSERT_NE(reward, rewards.end()) << when << ": unknown first-reward hole " << hole;
                EXPECT_TRUE(reward->second == 0 ||
                            std::find(owned.begin(), owned.end(), reward->second) != owned.end())
                    << when << ": hole " << hole << " is recorded as given but its treasure never arrived";
            }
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
        const std::map<int, nlohmann::json> worlds = WorldSaves(data);
        ASSERT_TRUE(worlds.count(1) && worlds.at(1).is_object()) << when;
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
            ASSERT_NE(entry.path().extension(), ".bad") << when << ": a save was found unreadable";
        }
        Progress now;
        if (user.is_object()) {
            now.exp = user.value("Exp", 0);
            now.level = user.value("Level", 0);
            now.treasures = user.value("Treasures", std::vector<int>{}).size();
        }
        for (const auto& [world, save] : worlds) {
            now.firstRewards += Recorded(worlds, world).size();
            now.paid += Paid(save, "platformList") + Paid(save, "buildList");
        }
        EXPECT_GE(now.exp, last.exp) << when;
        EXPECT_GE(now.level, last.level) << when;
        EXPECT_GE(now.treasures, last.treasures) << when;
        EXPECT_GE(now.firstRewards, last.firstRewards) << when;
        EXPECT_GE(now.paid, last.paid) << when;
        checkRecordedRewards(user, worlds, when);
        last = now;
        const RunLog run = ReadRunLog(log);
        thrown.insert(run.thrown.begin(), run.thrown.end());
        std::filesystem::remove(log);
    }
    // Played on without a kill: every reward a killed run threw in the world this run starts in
    // (where the last killed runs played) comes again and arrives. Rewards first thrown in this
    // last run may still lie where they fell when it ends; they are not lost, since a reward is
    // recorded only once it is credited (checked after every kill above). Nor is one of a world
    // the bot sails on from, or only passes through on a voyage (one bought out): its hole throws
    // it again when the player digs there again.
    const std::set<HoleKey> thrownInKills = thrown;
    const auto log = data.Path() / "last.log";
    const int child = QuarnTest::StartGame(data, {"--autoplay", "--seed", "99", "--dt", "0.05", "--seconds",
                                                  FINAL_RUN_SECONDS, "--log", log.string()});
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const RunLog run = ReadRunLog(log);
    thrown.insert(run.thrown.begin(), run.thrown.end());
    const nlohmann::json user = ReadSave(data.Path() / "user.data");
    const std::map<int, nlohmann::json> worlds = WorldSaves(data);
    checkRecordedRewards(user, worlds, "at the end");
    EXPECT_GE(user.value("Exp", 0), last.exp);
    long paid = 0;
    for (const auto& [world, save] : worlds) {
        paid += Paid(save, "platformList") + Paid(save, "buildList");
    }
    EXPECT_GT(paid, 275) << "the bot dug and bought";
    if (!SANITIZED) {
        EXPECT_FALSE(thrown.empty()) << "the bot never reached a first-reward hole: the test proves little";
    }
    ASSERT_GT(run.startWorld, 0) << "the last run's log names no world";
    for (const auto& [world, hole] : thrownInKills) {
        if (world == run.startWorld) {
            const std::vector<int> recorded = Recorded(worlds, world);
            EXPECT_NE(std::find(recorded.begin(), recorded.end(), hole), recorded.end())
                << "hole " << hole << " of world " << world
                << " threw its first reward in a killed run and it never arrived";
        }
    }
}

} // namespace
