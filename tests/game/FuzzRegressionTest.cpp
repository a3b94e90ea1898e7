#include "support/TestWorld.h"

#include "targets/FuzzTargets.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using Target = int (*)(const uint8_t*, size_t);

// Every input a fuzzer once failed on, kept under fuzz/regressions/<harness>/, replayed through
// the same reader; under the sanitizer preset a relapse is a crash here.
TEST(FuzzRegressionTest, EveryInputThatOnceFailedReadsSafely) {
    const std::map<std::string, Target> targets = {
        {"animator", QuarnFuzz::FuzzAnimator},
        {"build_info", QuarnFuzz::FuzzBuildInfo},
        {"command_line", QuarnFuzz::FuzzCommandLine},
        {"cooked_mesh", QuarnFuzz::FuzzCookedMesh},
        {"cooked_tree", QuarnFuzz::FuzzCookedTree},
        {"data_table_binary", QuarnFuzz::FuzzDataTableBinary},
        {"data_table_converter", QuarnFuzz::FuzzDataTableConverter},
        {"data_table_text", QuarnFuzz::FuzzDataTableText},
        {"dictionary", QuarnFuzz::FuzzDictionary},
        {"input_script", QuarnFuzz::FuzzInputScript},
        {"layout", QuarnFuzz::FuzzLayout},
        {"material", QuarnFuzz::FuzzMaterial},
        {"mesh", QuarnFuzz::FuzzMesh},
        {"obj", QuarnFuzz::FuzzObj},
        {"object_tree", QuarnFuzz::FuzzObjectTree},
        {"ogg_vorbis", QuarnFuzz::FuzzOggVorbis},
        {"pack", QuarnFuzz::FuzzPack},
        {"png", QuarnFuzz::FuzzPng},
        {"save", QuarnFuzz::FuzzSave},
        {"settings", QuarnFuzz::FuzzSettings},
    };
    const std::filesystem::path root = std::filesystem::path(QUARN_SOURCE_DIR) / "fuzz" / "regressions";
    int replayed = 0;
    for (const auto& folder : std::filesystem::directory_iterator(root)) {
        if (!folder.is_directory()) {
            continue;
        }
        const auto target = targets.find(folder.path().filename().string());
        ASSERT_NE(target, targets.end()) << "no harness called " << folder.path().filename();
        for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
            std::ifstream in(file.path(), std::ios::binary);
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                             std::istreambuf_iterator<char>());
            SCOPED_TRACE(file.path().string());
            EXPECT_EQ(target->second(bytes.data(), bytes.size()), 0);
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0);
    Engine::Runtime::Reset();
}

} // namespace
