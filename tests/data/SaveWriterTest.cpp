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
    // `seconds` of frames in which the digger earns a sand and a storage fills by one, every
    // frame, with the saves' turn of the frame as the game's host gives it. After each hand-over
    // it waits for the writer, so that every snapshot is written (a fast loop of frames would
    // otherwise replace waiting ones).
    void Earn(float seconds) {
        UserData& user = UserData::Instance();
        WorldData& world = user.GetWorldData(1);
        const int frames = static_cast<int>(seconds * 60);
        size_t handedOver = 0;
        for (int i = 0; i < frames; ++i) {
            user.AddItem(ItemId::SAND, 1);
            world.SetSandBuildValue(7, world.GetSandBuildValue(7) + 1);
            user.Update(1.0f / 60);
            if (!user.IsDirty()) {
                ++handedOver;
                while (files.CountOf("world1.data") < handedOver) {
                    std::this_thread::yield();
                }
            }
        }
    }
    // The value at `pointer` in each write of `file`, in write order.
    std::vector<int> Written(const std::string& file, const nlohmann::json::json_pointer& pointer) {
        std::vector<int> values;
        for (const RecordingFiles::Write& w : files.Writes()) {
            if (w.file == file) {
                values.push_back(nlohmann::json::parse(w.json).at(pointer).get<int>());
            }
        }
        return values;
    }
    QuarnTest::SaveFolder folder;
    RecordingFiles files;
};

TEST_F(SaveWriterTest, WritesAreOffTheGameThreadAtMostOnceASecondAndAllIsOnDiskAtQuit) {
    Earn(10);
    const int sand = UserData::Instance().Sand.Value();
    Engine::GameObject::Create("GameApp")->AddComponent<SaveOnBackground>()->OnApplicationQuit();
    for (const auto& w : files.Writes()) {
        EXPECT_NE(w.thread, std::this_thread::get_id()) << w.file << " was written on the game's thread";
    }
    // A sand a frame: what each write holds tells the frame its snapshot was taken in. Ten
    // seconds of changes: one write at the start, one each second after, and the last at quit.
    for (const auto& [file, pointer] : {std::pair{"user.data", "/Sand"_json_pointer},
                                        std::pair{"world1.data", "/sandBuild/0/Value"_json_pointer}}) {
        const std::vector<int> values = Written(file, pointer);
        EXPECT_EQ(values.size(), 11u) << file;
        for (size_t i = 1; i + 1 < values.size(); ++i) { // a second of frames, give or take the last
            EXPECT_GE(values[i] - values[i - 1], 60)
                << file << ": write " << i << " came before a second passed";
            EXPECT_LE(values[i] - values[i - 1], 61) << file << ": write " << i << " waited too long";
        }
        ASSERT_FALSE(values.empty());
        EXPECT_EQ(values.back(), 600) << file << ": what the game held at quit";
    }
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
