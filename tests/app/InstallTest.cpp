// `cmake --install` into a fresh prefix gives a game that runs from any folder, reading the pack
// installed beside it rather than the checkout it was built in.
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using QuarnTest::TempFolder;

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(InstallTest, TheInstalledGameRunsFromAnotherFolderWithItsOwnPack) {
    TempFolder prefix, elsewhere, data;
    const std::string install = std::string("'") + QUARN_CMAKE_COMMAND + "' --install '" + QUARN_BINARY_DIR +
                                "' --prefix '" + prefix.Path().string() + "' >'" +
                                (data.Path() / "install.txt").string() + "' 2>&1";
    ASSERT_EQ(Shell(install), 0) << ReadAll(data.Path() / "install.txt");
    for (const char* file :
         {"bin/quarn", "share/quarn/Game.pack", "share/applications/quarn.desktop",
          "share/icons/hicolor/256x256/apps/quarn.png", "share/metainfo/quarn.metainfo.xml",
          "share/man/man6/quarn.6.gz", "share/doc/quarn/copyright"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix.Path() / file)) << file;
    }
    const fs::path log = data.Path() / "run.log";
    const std::string run = "cd '" + elsewhere.Path().string() + "' && '" +
                            (prefix.Path() / "bin/quarn").string() + "' --headless --seconds 3 --data-dir '" +
                            data.Path().string() + "' --log '" + log.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(Shell(run), 0) << ReadAll(log);
    const std::string text = ReadAll(log);
    const std::string pack = fs::weakly_canonical(prefix.Path() / "share/quarn/Game.pack").string();
    EXPECT_NE(text.find("Playing the pack '" + pack + "'"), std::string::npos) << text;
    EXPECT_NE(text.find("World 1 is running"), std::string::npos) << text;
}

} // namespace
