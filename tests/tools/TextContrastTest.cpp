// Every text the player reads stands out from what is behind it by at least 4.5 to 1: each form
// as the form preview draws it, and the game's first minute and a trade post at work as the game
// draws them, measured on the screenshots with quarn-contrast at the texts the programs say are
// there (a text something stands in front of is not measured).
#include "support/DriverLeaksIgnored.h"
#include "support/GameRun.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using QuarnTest::TempFolder;

constexpr const char* LEAST = "4.5";

QuarnTest::CommandResult Measure(const std::filesystem::path& shot, const std::filesystem::path& boxes) {
    return QuarnTest::RunCommand(std::string("'") + QUARN_SOURCE_DIR +
                                 "/tools/quarn-contrast/quarn-contrast' '" + shot.string() + "' --boxes '" +
                                 boxes.string() + "' --least " + LEAST);
}

// The words of every text the program said was on screen.
std::vector<std::string> Texts(const std::filesystem::path& boxes) {
    std::ifstream in(boxes);
    const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> out;
    if (list.is_array()) {
        for (const auto& text : list) {
            out.push_back(text["text"].get<std::string>());
        }
    }
    return out;
}

bool Has(const std::vector<std::string>& texts, const std::string& words) {
    return std::find(texts.begin(), texts.end(), words) != texts.end();
}

TEST(TextContrastTest, EveryTextOfEveryFormReadsWell) {
    struct Case {
        int form;
        bool scrollEnd;
        const char* mustShow; // a text the form shows, so an empty list can't pass
    };
    // The alert, the upgrade shop (its first rows and its last, prices on green and grey
    // buttons), the treasure, the settings, the time away and the win.
    const Case cases[] = {{2, false, "Yes"},       {3, false, "Max"},   {3, true, "Worker Count"},
                          {4, false, "Collect"},   {5, false, "MUSIC"}, {7, false, "Great!"},
                          {102, false, "Carry on"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("form " + std::to_string(c.form) + (c.scrollEnd ? ", scrolled to the end" : ""));
        TempFolder folder;
        const auto shot = folder.Path() / "form.png", boxes = folder.Path() / "texts.json";
        std::vector<std::string> args = {shot.string(), "--form", std::to_string(c.form), "--text-boxes",
                                         boxes.string()};
        if (c.scrollEnd) {
            args.push_back("--scroll-end");
        }
        QuarnTest::RunTool("quarn-form-preview", args);
        const std::vector<std::string> texts = Texts(boxes);
        EXPECT_TRUE(Has(texts, c.mustShow)) << "the texts listed lack \"" << c.mustShow << "\"";
        const QuarnTest::CommandResult contrast = Measure(shot, boxes);
        EXPECT_EQ(contrast.exitCode, 0) << contrast.out;
    }
}

TEST(TextContrastTest, TheFirstMinuteAndATradePostReadWell) {
    const QuarnTest::DriverLeaksIgnored offScreen;
    {
        SCOPED_TRACE("a fresh start: the top bar, the drag hint, labels held at the screen's edges");
        TempFolder data;
        const auto shot = data.Path() / "start.png", boxes = data.Path() / "texts.json";
        const QuarnTest::GameRun run =
            QuarnTest::RunGame(data, {"--seconds", "1.5", "--size", "1080x2280", "--screenshot",
                                      shot.string(), "--text-boxes", boxes.string()});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const std::vector<std::string> texts = Texts(boxes);
        EXPECT_TRUE(Has(texts, "Drag to move") && Has(texts, "WORLD 1") && Has(texts, "LV")) << texts.size();
        const QuarnTest::CommandResult contrast = Measure(shot, boxes);
        EXPECT_EQ(contrast.exitCode, 0) << contrast.out;
    }
    {
        SCOPED_TRACE("the digger on the way to world 1's trade post, its rate on the board and the counter");
        TempFolder data;
        ASSERT_TRUE(QuarnTest::WriteSaveJson(
            data, "user.data",
            {{"Level", 1}, {"Sand", 100000}, {"World", 1}, {"HintsDone", {1, 2, 3, 4, 5}}}));
        ASSERT_TRUE(QuarnTest::WriteSaveJson(data, "world1.data",
                                             {{"buildList", {{{"Index", 10001}, {"Cost", 60}}}}}));
        data.Write("trade.json", R"([{"t": 0.1, "stick": [0.851, 0.526], "hold": 1.86}])");
        const auto shot = data.Path() / "trade.png", boxes = data.Path() / "texts.json";
        const QuarnTest::GameRun run = QuarnTest::RunGame(
            data, {"--script", (data.Path() / "trade.json").string(), "--seconds", "1.2", "--size",
                   "1080x2280", "--screenshot", shot.string(), "--text-boxes", boxes.string()});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const std::vector<std::string> texts = Texts(boxes);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "5"), 2)
            << "the rate's sand, on the board and the card";
        const QuarnTest::CommandResult contrast = Measure(shot, boxes);
        EXPECT_EQ(contrast.exitCode, 0) << contrast.out;
    }
}

} // namespace
