// Every program of the game answers --help and --version the same way, and never takes one of
// them for a file to write.
#include "app/CommandLine.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Result = QuarnTest::CommandResult;

// Runs `program` (a path) with `argument` inside `folder`; standard output and error together.
Result RunProgram(const std::string& program, const std::string& argument,
                  const std::filesystem::path& folder) {
    return QuarnTest::RunCommand("cd '" + folder.string() + "' && '" + program + "' " + argument);
}

struct Program {
    std::string path;
    std::vector<std::string> words; // every option and subcommand its help must name
};

std::vector<Program> Programs() {
    const std::string bin = QUARN_BINARY_DIR;
    return {
        {bin + "/quarn",
         {"--assets", "--package", "--data-dir", "--size", "--fullscreen", "--seed", "--headless", "--dt",
          "--frames", "--seconds", "--script", "--dump-state", "--screenshot", "--log", "--log-level",
          "--language", "--autoplay", "--economy", "--text-boxes"}},
        {bin + "/quarn-art", {"--out", "preview", "images", "MODEL"}},
        {bin + "/quarn-floor-mesh", {"ASSET_DIR"}},
        {bin + "/quarn-form-preview",
         {"OUT.png", "--size", "--insets", "--form", "--scroll-end", "--language", "--text-boxes"}},
        {bin + "/quarn-layout",
         {"check", "bounds", "preview", "shot", "--tables", "--out", "--scale", "--material", "--all"}},
        {bin + "/quarn-pack", {"ASSET_DIR", "PACK_FILE"}},
        {bin + "/quarn-save", {"show", "write", "--iv"}},
        {bin + "/quarn-sound", {"--out", "wav", "list"}},
        {bin + "/quarn-table", {"IN.txt", "OUT.bytes", "--table"}},
        {bin + "/quarn-templates", {"sheet", "characters", "VIEW"}},
        {bin + "/quarn-ui-preview", {"OUT.png"}},
        {std::string(QUARN_SOURCE_DIR) + "/tools/quarn-economy/quarn-economy", {"plot", "windows"}},
    };
}

TEST(CommandLineTest, EveryProgramExplainsEveryOptionAndWritesNothing) {
    for (const Program& program : Programs()) {
        SCOPED_TRACE(program.path);
        QuarnTest::TempFolder folder;
        const Result help = RunProgram(program.path, "--help", folder.Path());
        EXPECT_EQ(help.exitCode, 0) << help.out;
        for (const std::string& word : program.words) {
            EXPECT_NE(help.out.find(word), std::string::npos) << word << " is not explained:\n" << help.out;
        }
        EXPECT_NE(help.out.find("--version"), std::string::npos);
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << "--help left a file behind";

        const Result version = RunProgram(program.path, "--version", folder.Path());
        EXPECT_EQ(version.exitCode, 0) << version.out;
        EXPECT_NE(version.out.find(Game::CommandLine::Version()), std::string::npos) << version.out;

        const Result bad = RunProgram(program.path, "--no-such-option", folder.Path());
        EXPECT_EQ(bad.exitCode, 2) << bad.out;
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << "a bad argument left a file behind";
    }
}

} // namespace
