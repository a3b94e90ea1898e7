// The user's and the worlds' saves are written by the writer thread, paced and in order.
#include "DataTableTestSupport.h"
#include "kernel/SaveTestSupport.h"

#include "data/lookups/ExpDataExtension.h"
#include "data/lookups/ItemId.h"
#include "data/rows/DRExp.h"
#include "data/user/SaveOnBackground.h"
#include "data/user/UserData.h"
#include "engine/core/GameObject.h"
#include "kernel/storage/EncryptionUtils.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

using namespace Game;

namespace {

using QuarnTest::RecordingFiles;

class SaveWriterTest : public QuarnTest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Framework::DataTableComponent tables;
        ASSERT_TRUE(QuarnTest::LoadText<DRExp>(tables, "\t1\t\t10\n\t2\t\t20\n"));
        ExpDataExtension::OnInit(tables);
        UserData::ResetInstance();
        UserData::Instance().Writer().SetFileSystem(files);
        UserData::Instance().Init(); // as the boot does
    }
    void TearDown() override {
        UserData::ResetInstance();
        WorldTest::TearDown();
    }
    nlohmann::json OnDisk(const std::string& name) {
        const std::string file = folder.Read(name);
        return nlohmann::json::parse(Kernel::EncryptionUtils::Decrypt(file.substr(32), file.substr(0, 32)));
    }
    // `seconds` of frames in which the digger earns sand and a storage fills, every frame, with
    // the saves' turn of the frame as the game's host gives it.
    void Earn(float seconds) {
        UserData& user = UserData::Instance();
        WorldData& world = user.GetWorldData(1);
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            user.AddItem(ItemId::SAND, 1);
            world.SetSandBuildValue(7, world.GetSandBuildValue(7) + 1);
            user.Update(1.0f / 60);
        }
    }
    QuarnTest::SaveFolder folder;
    RecordingFiles files;
};

TEST_F(SaveWriterTest, WritesAreOffTheGameThreadAtMostOnceASecondAndAllIsOnDiskAtQuit) {
    Earn(10);
    const int sand = UserData::Instance().Sand.Value();
    Engine::GameObject::Create("GameApp")->AddComponent<SaveOnBackground>()->OnApplicationQuit();
    const std::vector<RecordingFiles::Write> writes = files.Writes();
    ASSERT_FALSE(writes.empty());
    for (const auto& w : writes) {
        EXPECT_NE(w.thread, std::this_thread::get_id()) << w.file << " was written on the game's thread";
    }
    // Ten seconds of changes: a hand-over at the start and one a second after, and the last at
    // quit (fewer when the writer was still busy and a newer snapshot replaced a waiting one).
    EXPECT_LE(files.CountOf("user.data"), 12u);
    EXPECT_LE(files.CountOf("world1.data"), 12u);
    EXPECT_EQ(OnDisk("user.data")["Sand"], sand);
    EXPECT_EQ(OnDisk("world1.data")["sandBuild"][0]["Value"], 600);
    EXPECT_FALSE(UserData::Instance().IsDirty());
}

TEST_F(SaveWriterTest, WithinASecondOfAWriteChangesWaitAndGoingToTheBackgroundWritesThemAtOnce) {
    UserData& user = UserData::Instance();
    user.AddItem(ItemId::GOLD, 5);
    user.Update(0.01f); // the first change goes at once
    user.FlushAll();
    ASSERT_EQ(files.CountOf("user.data"), 1u);
    user.AddItem(ItemId::GOLD, 5);
    user.Update(0.5f);
    EXPECT_TRUE(user.IsDirty()) << "half a second after a write, the next change waits";
    user.FlushAll(); // the game goes to the background
    EXPECT_FALSE(user.IsDirty());
    EXPECT_EQ(files.CountOf("user.data"), 2u);
    EXPECT_EQ(OnDisk("user.data")["Gold"], 10);
}

TEST_F(SaveWriterTest, AFailedWriteShowsAsFailingStaysDirtyAndIsRetried) {
    UserData& user = UserData::Instance();
    files.failing = true;
    user.AddItem(ItemId::GOLD, 3);
    user.FlushAll();
    EXPECT_TRUE(user.IsAnyWriteFailing());
    EXPECT_TRUE(user.IsDirty()) << "what failed to be written is written again";
    EXPECT_FALSE(folder.Exists("user.data"));
    files.failing = false;
    user.Update(1.0f);
    user.FlushAll();
    EXPECT_FALSE(user.IsAnyWriteFailing());
    EXPECT_EQ(OnDisk("user.data")["Gold"], 3);
}

} // namespace
