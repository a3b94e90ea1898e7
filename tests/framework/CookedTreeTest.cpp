#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "framework/assets/ComponentRegistry.h"
#include "framework/assets/EngineComponents.h"
#include "framework/assets/ObjectTreeReader.h"
#include "framework/resource/CookedTree.h"
#include "framework/resource/ResourceComponent.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using Framework::CookedTree;

namespace {

std::vector<uint8_t> TextBytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Every shipped template and scene, and a document with every kind of value, read back from
// their cooked forms as the very documents their texts give: values, their kinds, member order.
TEST(CookedTreeTest, EveryShippedTreeReadsBackAsTheDocumentItsTextGives) {
    std::vector<std::string> texts = {
        R"({"z": 1, "a": -7, "big": 18446744073709551615, "low": -9223372036854775808, "f": 0.1, "g": 1.0,
            "h": 1e300, "t": true, "n": null, "s": "金 \" \\ \n", "e": {}, "l": [[], [1, [2.5]], "x"]})"};
    int trees = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(QUARN_SOURCE_DIR) / "assets")) {
        if (entry.path().extension() == ".prefab" || entry.path().extension() == ".scene") {
            std::ifstream in(entry.path(), std::ios::binary);
            texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            ++trees;
        }
    }
    EXPECT_GT(trees, 40);
    for (const std::string& text : texts) {
        const auto parsed = CookedTree::Json::parse(text);
        const auto source = TextBytes(text);
        std::string error;
        const auto back = CookedTree::Read(CookedTree::Write(parsed, source), source, &error);
        ASSERT_TRUE(back.has_value()) << error << "\n" << text.substr(0, 200);
        EXPECT_EQ(back->dump(), parsed.dump()) << text.substr(0, 200);
    }
    // Kinds survive too (an unsigned 7 and a signed 7 compare equal, but fields read them apart).
    const auto kinds =
        CookedTree::Read(CookedTree::Write(CookedTree::Json::parse(texts[0]), TextBytes(texts[0])),
                         TextBytes(texts[0]), nullptr);
    ASSERT_TRUE(kinds.has_value());
    EXPECT_TRUE((*kinds)["z"].is_number_unsigned());
    EXPECT_TRUE((*kinds)["a"].is_number_integer() && !(*kinds)["a"].is_number_unsigned());
    EXPECT_TRUE((*kinds)["g"].is_number_float());
    EXPECT_EQ((*kinds)["f"].get<double>(), 0.1);
}

// A cooked tree that is cut, altered or made from other bytes is refused with a reason and
// never read past its end; so is one nested deeper than any authored tree.
TEST(CookedTreeTest, BrokenCookedTreesAreRefused) {
    const std::string text = R"({"name": "Pile", "children": [{"name": "A", "layer": 3}], "f": 2.5})";
    const std::vector<uint8_t> good = CookedTree::Write(CookedTree::Json::parse(text), TextBytes(text));
    std::string error;
    for (size_t size = 0; size < good.size(); ++size) {
        const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(CookedTree::Read(cut, TextBytes(text), &error).has_value()) << size;
    }
    std::vector<uint8_t> longer = good;
    longer.push_back(0xF6);
    EXPECT_FALSE(CookedTree::Read(longer, TextBytes(text), &error).has_value()) << "bytes after the document";
    EXPECT_FALSE(CookedTree::Read(good, TextBytes(text + " "), &error).has_value());
    EXPECT_EQ(error, "was made from other contents than its source holds");
    std::vector<uint8_t> version = good;
    version[4] = 99;
    EXPECT_FALSE(CookedTree::Read(version, TextBytes(text), &error).has_value());
    // 200 arrays inside each other, behind a stamp that matches.
    std::vector<uint8_t> deep(good.begin(), good.begin() + 24);
    deep.insert(deep.end(), 200, 0x81);
    deep.push_back(0xF6);
    EXPECT_FALSE(CookedTree::Read(deep, TextBytes(text), &error).has_value());
    EXPECT_EQ(error, "is damaged");
    // A count far beyond the file is refused before anything is sized from it.
    std::vector<uint8_t> huge(good.begin(), good.begin() + 24);
    for (uint8_t b : {0x9B, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}) {
        huge.push_back(b);
    }
    EXPECT_FALSE(CookedTree::Read(huge, TextBytes(text), &error).has_value());
}

class CookedTreeReadTest : public QuarnTest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Framework::RegisterEngineComponents(registry);
        resource = Engine::GameObject::Create("Resource")->AddComponent<Framework::ResourceComponent>();
        resource->SetAssetRoot(assets.Path());
    }
    QuarnTest::TempFolder assets;
    Framework::ComponentRegistry registry;
    Framework::ResourceComponent* resource = nullptr;
};

// A loose template comes from the tree cooked beside it while that is current; a stale one is
// passed over with a warning naming it, and the text is read.
TEST_F(CookedTreeReadTest, ALooseTemplateIsReadFromItsCookedTreeOnlyWhileThatIsCurrent) {
    namespace fs = std::filesystem;
    const std::string text = R"({"name": "FromText"})";
    assets.Write("Game/T.prefab", text);
    // The cooked stand-in names its root otherwise, to show which one was read.
    const std::vector<uint8_t> cooked =
        CookedTree::Write(CookedTree::Json::parse(R"({"name": "FromCooked"})"), TextBytes(text));
    const fs::path cookedFile = assets.Path() / "Game/T.prefab.qtree";
    std::ofstream(cookedFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(cooked.data()), static_cast<std::streamsize>(cooked.size()));
    const auto read = [&] {
        const auto result = Framework::ObjectTreeReader(registry, resource)
                                .ReadTemplate("Assets/Game/T.prefab", TextBytes(text));
        EXPECT_TRUE(result.Ok()) << result.error;
        return result.Ok() ? result.roots[0]->GetName() : std::string();
    };
    EXPECT_EQ(read(), "FromCooked");
    EXPECT_TRUE(log.Texts().empty()) << testing::PrintToString(log.Texts());

    fs::last_write_time(cookedFile,
                        fs::last_write_time(assets.Path() / "Game/T.prefab") - std::chrono::seconds(10));
    EXPECT_EQ(read(), "FromText");
    EXPECT_TRUE(log.ContainsPart("is older than its source")) << testing::PrintToString(log.Texts());
    EXPECT_TRUE(log.ContainsPart(cookedFile.string()));
}

} // namespace
