#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "framework/resource/AssetName.h"
#include "framework/resource/CookedFile.h"
#include "framework/resource/ResourceComponent.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace Framework;

namespace {

class ResourceComponentTest : public QuarnTest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        assets.Write("Game/A.txt", "alpha");
        assets.Write("Game/B.txt", "beta");
        assets.Write("Game/C.txt", "gamma");
        assets.Write("Game/Text.txt", "plain");
        // Same asset name as Text.txt with a variant put before the extension; the different
        // content shows which of the two files was read.
        assets.Write("Game/Text.en-us.txt", "english");
        resource = Engine::GameObject::Create("Resource")->AddComponent<ResourceComponent>();
        resource->SetAssetRoot(assets.Path());
    }

    // Callbacks that write "ok:<name>:<bytes>" or "fail:<name>:<message>" into `events`.
    LoadAssetCallbacks Recording() {
        // The lambdas hold the fixture pointer, so they may run in any later frame of the same
        // test. The user data argument is ignored.
        LoadAssetCallbacks callbacks;
        callbacks.success = [this](const std::string& name, AssetBytes bytes, float duration, const void*) {
            EXPECT_GE(duration, 0.0f);
            events.push_back("ok:" + name + ":" + std::string(bytes->begin(), bytes->end()));
        };
        callbacks.failure = [this](const std::string& name, const std::string& message, const void*) {
            events.push_back("fail:" + name + ":" + message);
        };
        return callbacks;
    }

    QuarnTest::TempFolder assets;
    ResourceComponent* resource = nullptr;
    std::vector<std::string> events;
};

TEST_F(ResourceComponentTest, LoadsCompleteInALaterFrameByPriorityThenRequestOrder) {
    Step(); // the manager is live
    resource->LoadAsset("Assets/Game/A.txt", 0, Recording());
    resource->LoadAsset("Assets/Game/B.txt", 100, Recording());
    resource->LoadAsset("Assets/Game/C.txt", 50, Recording());
    // Shares priority 100 with B but is asked for later, so its failure comes second: B, Missing,
    // C (50), A (0). A failed load takes its turn in the order like a successful one.
    resource->LoadAsset("Assets/Game/Missing.txt", 100, Recording());
    EXPECT_TRUE(events.empty()) << "nothing completes inside the request";
    Step();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], "ok:Assets/Game/B.txt:beta");
    EXPECT_TRUE(events[1].starts_with("fail:Assets/Game/Missing.txt:")) << events[1];
    EXPECT_EQ(events[2], "ok:Assets/Game/C.txt:gamma");
    EXPECT_EQ(events[3], "ok:Assets/Game/A.txt:alpha");
}

TEST_F(ResourceComponentTest, LoadStartedFromACallbackWaitsForTheNextFrameAndBudgetIsKept) {
    Step();
    // With one load a frame, each Step below adds exactly one event, which makes the order visible
    // frame by frame.
    resource->SetMaxLoadsPerFrame(1);
    LoadAssetCallbacks chain = Recording();
    // Copied before chain.success is replaced; the new callback records through this copy and then
    // asks for C.
    auto inner = chain.success;
    chain.success = [this, inner](const std::string& n, AssetBytes b, float d, const void* u) {
        inner(n, b, d, u);
        // Asked for while A's result is being delivered. Priority 1000 would put C ahead of B at
        // once if the running frame took new requests, yet the first Step must end with A alone.
        resource->LoadAsset("Assets/Game/C.txt", 1000, Recording());
    };
    resource->LoadAsset("Assets/Game/A.txt", 10, chain);
    resource->LoadAsset("Assets/Game/B.txt", 0, Recording());
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"ok:Assets/Game/A.txt:alpha"});
    Step(); // B was due before C was requested, but C's priority is higher and both are due now
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"ok:Assets/Game/A.txt:alpha", "ok:Assets/Game/C.txt:gamma",
                                                "ok:Assets/Game/B.txt:beta"}));
}

TEST_F(ResourceComponentTest, NamesLeavingTheAssetRootAreRefused) {
    assets.Write("Secret.txt", "secret");
    const std::vector<std::string> names = {
        "Assets/../Secret.txt",
        "Assets/Game/../../Secret.txt",
        "/etc/passwd",
        "Assets\\Game\\A.txt",
        "C:/Windows/win.ini",
        "Game/A.txt",
        "",
        "Assets/Game//A.txt",
    };
    Step();
    // Each name is tried both ways: the queued load reports through its callback, while the direct
    // read returns null and fills error at once. A fresh error string per name keeps an old
    // message from passing the check.
    for (const std::string& name : names) {
        resource->LoadAsset(name, 0, Recording());
        std::string error;
        EXPECT_EQ(resource->ReadAssetBytes(name, &error), nullptr) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    Step();
    ASSERT_EQ(events.size(), names.size());
    for (const std::string& e : events) {
        EXPECT_TRUE(e.starts_with("fail:")) << e;
        // The search is case-sensitive and looks for the file's content, so a message that quotes
        // the name "Secret.txt" does not trip it.
        EXPECT_EQ(e.find("secret"), std::string::npos) << e;
    }
    // All requests have priority 0 and keep their order, so the first event belongs to
    // "Assets/../Secret.txt".
    EXPECT_NE(events[0].find("leave the asset root"), std::string::npos) << events[0];
}

TEST_F(ResourceComponentTest, VariantFileIsPreferredWhenPresent) {
    std::string error;
    // The plain file has 5 bytes ("plain") against 7 for "english", so the size alone tells which
    // one was read.
    EXPECT_EQ(std::string(resource->ReadAssetBytes("Assets/Game/Text.txt", &error)->size(), 'x').size(), 5u);
    // Cleared before the variant is set, so bytes kept from the plain read cannot answer the next
    // read of the same name.
    resource->ClearCache();
    resource->SetCurrentVariant("en-us");
    auto bytes = resource->ReadAssetBytes("Assets/Game/Text.txt", &error);
    ASSERT_NE(bytes, nullptr) << error;
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "english");
    bytes = resource->ReadAssetBytes("Assets/Game/A.txt", &error); // no variant file: the plain one
    ASSERT_NE(bytes, nullptr) << error;
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "alpha");
    // The variant goes in front of the file's extension, here ".prefab".
    EXPECT_EQ(AssetName::WithVariant("Assets/Game/UI/Form.prefab", "zh-tw"),
              "Assets/Game/UI/Form.zh-tw.prefab");
    // The dot in "Game.d" belongs to a folder and is no extension, so the variant is appended at
    // the end of the name.
    EXPECT_EQ(AssetName::WithVariant("Assets/Game.d/Readme", "ko-kr"), "Assets/Game.d/Readme.ko-kr");
}

TEST_F(ResourceComponentTest, PackageModeReadsThePackAfterInit) {
    QuarnTest::TempFolder out;
    std::string error;
    // The pack is built while A.txt still says "alpha"; the file is overwritten afterwards, so
    // reading "alpha" later proves that the bytes came from the pack.
    ASSERT_TRUE(PackageFile::Write(assets.Path(), out.Path() / "Game.pack", &error)) << error;
    resource->SetResourceMode(ResourceMode::Package);
    resource->SetPackagePath(out.Path() / "Game.pack");
    assets.Write("Game/A.txt", "changed on disk"); // the pack holds the build-time bytes
    Step();
    resource->LoadAsset("Assets/Game/A.txt", 0, Recording()); // before init: refused
    Step();
    bool ready = false;
    resource->InitResources([&] { ready = true; });
    // Still false right after the call: the callback waits for the next Step, just as asset loads
    // do.
    EXPECT_FALSE(ready);
    Step();
    EXPECT_TRUE(ready);
    // The early request was refused for good and is not retried once the pack is ready, so one
    // event is left from it.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("not initialised"), std::string::npos) << events[0];
    resource->LoadAsset("Assets/Game/A.txt", 0, Recording());
    resource->LoadAsset("Assets/Game/../Secret.txt", 0, Recording());
    Step();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1], "ok:Assets/Game/A.txt:alpha");
    EXPECT_TRUE(events[2].starts_with("fail:")) << events[2];
}

TEST_F(ResourceComponentTest, BrokenPackFailsInit) {
    QuarnTest::TempFolder out;
    out.Write("Game.pack", std::string("QPAK\x02\0\0\0\xff\xff\xff\x7f", 12)); // claims 2^31 entries
    resource->SetResourceMode(ResourceMode::Package);
    resource->SetPackagePath(out.Path() / "Game.pack");
    std::string failure;
    bool ready = false;
    resource->InitResources([&] { ready = true; }, [&](const std::string& e) { failure = e; });
    Step(2);
    EXPECT_FALSE(ready);
    EXPECT_NE(failure.find("broken index"), std::string::npos) << failure;
    EXPECT_FALSE(resource->IsResourcesReady());
}

// The build cooks beside the sources while it packs them: neither the cooked files nor the
// cooker's half-written ones go into the pack.
TEST_F(ResourceComponentTest, APackPassesOverCookedFilesAndTheCookersTemporaryOnes) {
    assets.Write("Game/M.obj", "o mesh");
    assets.Write("Game/M.qmesh", "cooked");
    assets.Write(CookedFile::TempPathFor("Game/T.prefab.qtree", 4242).string(), "half");
    QuarnTest::TempFolder out;
    std::string error;
    const auto pack = out.Path() / "Game.pack";
    ASSERT_TRUE(PackageFile::Write(assets.Path(), pack, &error)) << error;
    PackageFile file;
    ASSERT_TRUE(file.Open(pack, &error)) << error;
    std::vector<uint8_t> read;
    EXPECT_TRUE(file.Read("Game/M.obj", read, &error)) << error;
    EXPECT_FALSE(file.Read("Game/M.qmesh", read, &error));
    EXPECT_FALSE(file.Read("Game/T.prefab.qtree.4242.tmp.qtree", read, &error));
}

// A bit flipped in one asset of a pack is a clear error naming that asset; the others read.
TEST_F(ResourceComponentTest, ADamagedPackEntryIsRefusedByName) {
    QuarnTest::TempFolder out;
    std::string error;
    const auto pack = out.Path() / "Game.pack";
    ASSERT_TRUE(PackageFile::Write(assets.Path(), pack, &error)) << error;
    std::ifstream in(pack, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const size_t at = bytes.find("gamma");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 2] ^= 0x10;
    out.Write("Game.pack", bytes);
    PackageFile file;
    ASSERT_TRUE(file.Open(pack, &error)) << error;
    std::vector<uint8_t> read;
    EXPECT_FALSE(file.Read("Game/C.txt", read, &error));
    EXPECT_NE(error.find("'Game/C.txt'"), std::string::npos) << error;
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    ASSERT_TRUE(file.Read("Game/B.txt", read, &error)) << error;
    EXPECT_EQ(std::string(read.begin(), read.end()), "beta");
}

} // namespace

// The build lays the fonts it cuts over the assets: a later folder adds files and replaces
// those of the same path; a folder that is missing fails the whole pack.
TEST_F(ResourceComponentTest, APackOfSeveralFoldersTakesEachPathFromTheLastFolderThatHasIt) {
    QuarnTest::TempFolder extra, out;
    extra.Write("Game/A.txt", "replaced");
    extra.Write("Game/Fonts/F.otf", "font");
    std::string error;
    const auto pack = out.Path() / "Game.pack";
    ASSERT_TRUE(PackageFile::Write({assets.Path(), extra.Path()}, pack, &error)) << error;
    PackageFile file;
    ASSERT_TRUE(file.Open(pack, &error)) << error;
    for (const auto& [path, text] : {std::pair<std::string, std::string>{"Game/A.txt", "replaced"},
                                     {"Game/Fonts/F.otf", "font"},
                                     {"Game/C.txt", "gamma"}}) {
        std::vector<uint8_t> read;
        ASSERT_TRUE(file.Read(path, read, &error)) << path << ": " << error;
        EXPECT_EQ(std::string(read.begin(), read.end()), text) << path;
    }
    EXPECT_FALSE(
        PackageFile::Write({assets.Path(), out.Path() / "missing"}, out.Path() / "Other.pack", &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}
