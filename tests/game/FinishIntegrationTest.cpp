// The finish on the real program: from a save one purchase short of both worlds bought out, the
// last purchase opens the win form with its fanfare, the save remembers it, a restart does not
// open it again, and the settings open it on request.
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <memory>

using nlohmann::json;
using QuarnTest::GameRun;
using QuarnTest::RunGame;
using QuarnTest::TempFolder;

namespace {

// The platform north of world 1's start: the one purchase left.
constexpr int LAST_PLATFORM = 20000;

bool HasForm(const json& state, const std::string& name) {
    for (const json& form : state["forms"]) {
        if (form.get<std::string>().find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool Played(const json& state, int soundId) {
    for (const json& p : state["audio"]["played"]) {
        if (p["id"] == soundId) {
            return true;
        }
    }
    return false;
}

// A world save with every platform and building of `world` paid for, but `except`.
json PaidOut(int world, int except) {
    TempFolder probe;
    EXPECT_TRUE(QuarnTest::WriteSaveJson(probe, "user.data", {{"World", world}}));
    const GameRun fresh = RunGame(probe, {});
    EXPECT_EQ(fresh.exitCode, 0) << fresh.errors;
    json platforms = json::array(), builds = json::array();
    for (const json& p : fresh.state["platforms"]) {
        if (p["index"] != except && p["price"].get<int>() > 0) {
            platforms.push_back({{"Index", p["index"]}, {"Cost", 1000000}});
        }
    }
    for (const json& b : fresh.state["builds"]) {
        builds.push_back({{"Index", b["index"]}, {"Cost", 1000000}});
    }
    return {{"buildList", builds}, {"platformList", platforms}};
}

std::unique_ptr<TempFolder> OnePurchaseShort() {
    auto data = std::make_unique<TempFolder>();
    EXPECT_TRUE(QuarnTest::WriteSaveJson(*data, "world2.data", PaidOut(2, 0)));
    EXPECT_TRUE(QuarnTest::WriteSaveJson(*data, "world1.data", PaidOut(1, LAST_PLATFORM)));
    EXPECT_TRUE(QuarnTest::WriteSaveJson(
        *data, "user.data", {{"World", 1}, {"Sand", 1000}, {"Gold", 10}, {"WorldsBoughtOut", {2}}}));
    return data;
}

} // namespace

TEST(FinishIntegrationTest, TheLastPurchaseOpensTheWinFormOnceAndARestartDoesNotAgain) {
    const auto data = OnePurchaseShort();
    // Standing still, nothing is finished.
    const GameRun idle = RunGame(*data, {"--seconds", "2"});
    ASSERT_EQ(idle.exitCode, 0) << idle.errors;
    EXPECT_FALSE(HasForm(idle.state, "WinForm"));

    // North onto the last platform's inner square, and wait there while it is paid for.
    data->Write("north.json", json::array({{{"t", 0.1}, {"stick", {0, 1}}, {"hold", 2.2}}}).dump());
    const GameRun won =
        RunGame(*data, {"--script", (data->Path() / "north.json").string(), "--seconds", "8"});
    ASSERT_EQ(won.exitCode, 0) << won.errors;
    for (const json& p : won.state["platforms"]) {
        if (p["index"] == LAST_PLATFORM) {
            ASSERT_TRUE(p["open"]) << p.dump() << won.state["player"].dump();
        }
    }
    EXPECT_TRUE(HasForm(won.state, "WinForm")) << won.state["forms"].dump();
    EXPECT_TRUE(Played(won.state, 16)) << "the fanfare";
    const json user = QuarnTest::ReadSave(data->Path() / "user.data");
    EXPECT_EQ(user["FinishShown"], 1);
    EXPECT_EQ(user["WorldsBoughtOut"], json::array({2, 1}));

    const GameRun again = RunGame(*data, {"--seconds", "2"});
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_FALSE(HasForm(again.state, "WinForm"));
    EXPECT_FALSE(Played(again.state, 16));

    // The gear, then the settings' story button: the same form, asked for.
    data->Write("story.json", json::array({{{"t", 0.5}, {"pointer", "down"}, {"x", 490}, {"y", 212}},
                                           {{"t", 0.55}, {"pointer", "up"}, {"x", 490}, {"y", 212}},
                                           {{"t", 1.5}, {"pointer", "down"}, {"x", 270}, {"y", 997}},
                                           {{"t", 1.55}, {"pointer", "up"}, {"x", 270}, {"y", 997}}})
                                  .dump());
    const GameRun told =
        RunGame(*data, {"--script", (data->Path() / "story.json").string(), "--seconds", "2.5"});
    ASSERT_EQ(told.exitCode, 0) << told.errors;
    EXPECT_TRUE(HasForm(told.state, "WinForm")) << told.state["forms"].dump();
}
