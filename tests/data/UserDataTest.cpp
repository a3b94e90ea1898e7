#include "DataTableTestSupport.h"
#include "kernel/SaveTestSupport.h"

#include "data/lookups/ExpDataExtension.h"
#include "data/rows/DRExp.h"
#include "data/user/SaveOnBackground.h"
#include "data/user/UserData.h"
#include "engine/core/GameObject.h"
#include "kernel/storage/EncryptionUtils.h"
#include "support/TestWorld.h"

using namespace Game;

namespace {

class UserDataTest : public QuarnTest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // These tables are gone at the end of SetUp, so the level lookup must keep what it needs
        // from OnInit.
        Framework::DataTableComponent tables;
        ASSERT_TRUE(QuarnTest::LoadText<DRExp>(tables, "\t1\t\t10\n\t2\t\t20\n\t3\t\t30\n"));
        ExpDataExtension::OnInit(tables);
        UserData::ResetInstance();
    }
    void TearDown() override {
        UserData::ResetInstance();
        WorldTest::TearDown();
    }
    // Body of a save file, decrypted.
    std::string Plain(const std::string& name) {
        // A save is a 32-character key followed by the body encrypted with it. A shorter file
        // makes substr throw.
        const std::string file = folder.Read(name);
        return Kernel::EncryptionUtils::Decrypt(file.substr(32), file.substr(0, 32));
    }
    QuarnTest::SaveFolder folder;
};

struct Counter {
    void OnChange(Kernel::Event*) { ++count; }
    int count = 0;
};

} // namespace

TEST_F(UserDataTest, NewPlayerAndTheFileFormat) {
    UserData& user = UserData::Instance();
    user.Init();
    EXPECT_EQ(user.Level.Value(), 1);
    EXPECT_EQ(user.Exp.Value(), 0);
    EXPECT_EQ(user.World.Value(), 1);
    EXPECT_EQ(user.GetUpgradeLevel(4), 1);
    EXPECT_FALSE(user.IsDirty());
    user.AddExp(250);
    user.AddItem(1, 40);
    user.UpgradeLevel.Set(1, 2);
    user.AddItem(10, 5);
    user.AddItem(10, 5);
    user.AddItem(101, 1);
    user.Flush();
    EXPECT_EQ(Plain("user.data"), R"({"Level":3,"Exp":250,"Gold":40,"Sand":0,"UpgradeLevel":{"1":2},)"
                                  R"("Treasures":[10],"World":1,"UnLockWorld":1,"PlaySeconds":0,"SandDug":0,)"
                                  R"("GoldEarned":40,"ChestsFound":0,"WorkersHired":0,"WorldsBoughtOut":[],)"
                                  R"("FinishShown":0,"HintsDone":[],"LeaveTime":0,"FirstRewardsCredited":[]})");
}

TEST_F(UserDataTest, TheRunsStoryAndItsFinish) {
    UserData& user = UserData::Instance();
    user.Init();
    // What comes in counts; what is paid out does not take it back.
    user.AddItem(2, 30);
    user.AddItem(1, 7);
    user.RemoveItem(2, 25);
    user.AddItem(2, -3);
    EXPECT_EQ(user.SandDug.Value(), 30);
    EXPECT_EQ(user.GoldEarned.Value(), 7);
    // The finish is due once both worlds are bought out, and only until it has been shown.
    EXPECT_TRUE(user.MarkBoughtOut(2));
    EXPECT_FALSE(user.MarkBoughtOut(2));
    EXPECT_FALSE(user.FinishDue());
    EXPECT_TRUE(user.MarkBoughtOut(1));
    EXPECT_TRUE(user.FinishDue());
    user.FinishShown.SetValue(1);
    EXPECT_FALSE(user.FinishDue());
    user.SetHintDone(3);
    user.SetHintDone(3);
    EXPECT_TRUE(user.IsHintDone(3));
    EXPECT_FALSE(user.IsHintDone(1));
    EXPECT_EQ(user.HintsDone.Count(), 1);
}

TEST_F(UserDataTest, ASaveFromBeforeTheRunsStoryReadsWithNothingCounted) {
    const std::string key = "0123456789abcdef0123456789abcdef";
    folder.Write("user.data", key + Kernel::EncryptionUtils::Encrypt(
                                        R"({"Level":3,"Exp":250,"Gold":40,"Sand":0,"World":1})", key));
    UserData& user = UserData::Instance();
    user.Init();
    EXPECT_EQ(user.Gold.Value(), 40);
    EXPECT_EQ(user.SandDug.Value(), 0);
    EXPECT_EQ(user.FinishShown.Value(), 0);
    EXPECT_FALSE(user.FinishDue());
}

TEST_F(UserDataTest, ItemsAndLevels) {
    UserData& user = UserData::Instance();
    user.Init();
    Counter exp, level;
    user.Exp.AddListener(Kernel::Event::CHANGE, Kernel::EventCallback::Bind(&exp, &Counter::OnChange));
    user.Level.AddListener(Kernel::Event::CHANGE, Kernel::EventCallback::Bind(&level, &Counter::OnChange));
    // 12 passes the start of level 2 at 10, and the one call raises one event on each property.
    user.AddExp(12);
    EXPECT_EQ(exp.count, 1);
    EXPECT_EQ(level.count, 1);
    EXPECT_EQ(user.Level.Value(), 2);
    user.AddItem(2, 30);
    // Removal doesn't stop at zero: 30 - 40 leaves -10.
    user.RemoveItem(2, 40);
    EXPECT_EQ(user.GetItemCount(2), -10);
    EXPECT_FALSE(user.HasEnoughItem(2, 1));
    user.AddItem(1, 5);
    EXPECT_TRUE(user.HasEnoughItem(1, 5));
    // Item 10 has no counter, so even a need of 0 isn't met.
    EXPECT_FALSE(user.HasEnoughItem(10, 0));
    EXPECT_EQ(user.GetItemCount(10), 0);
}

// A save near the limit, or a huge reward: the counters stop at the top instead of wrapping.
TEST_F(UserDataTest, CountersSaturateAtTheLimit) {
    const std::string key(32, 'k');
    folder.Write("user.data",
                 key + Kernel::EncryptionUtils::Encrypt(R"({"Exp":2147483600,"Gold":2147483640})", key));
    UserData& user = UserData::Instance();
    user.Init();
    user.AddItem(1, 100);
    user.AddExp(1000);
    user.RemoveItem(2, INT32_MAX);
    user.RemoveItem(2, 100);
    EXPECT_EQ(user.GetItemCount(1), INT32_MAX);
    EXPECT_EQ(user.Exp.Value(), INT32_MAX);
    EXPECT_EQ(user.GetItemCount(2), INT32_MIN);
    user.AddItem(1, 1);
    EXPECT_EQ(user.GetItemCount(1), INT32_MAX);
    user.AddItem(2, INT32_MAX);
    EXPECT_EQ(user.GetItemCount(2), -1);
}

TEST_F(UserDataTest, LevelIsRecomputedAtStartAndThatIsSaved) {
    const std::string key(32, 'k');
    folder.Write("user.data", key + Kernel::EncryptionUtils::Encrypt(R"({"Level":1,"Exp":35})", key));
    UserData& user = UserData::Instance();
    user.Init();
    // 35 experience is past 30, so the stored level 1 gives way to 3, and the record is dirty so
    // that the correction gets written.
    EXPECT_EQ(user.Level.Value(), 3);
    EXPECT_TRUE(user.IsDirty());
}

TEST_F(UserDataTest, WorldDataRecordsAndCache) {
    UserData& user = UserData::Instance();
    user.Init();
    WorldData& world = user.EnterWorld(3);
    EXPECT_EQ(&user.GetWorldData(3), &world);
    EXPECT_TRUE(log.Contains("world3读取的文件不存在,使用默认值"));
    world.SetBuildCost(4, 10);
    world.Flush();
    EXPECT_EQ(world.buildList.Encode(), R"([{"Index":4,"Cost":10}])");
    world.SetBuildCost(4, 25);
    EXPECT_TRUE(world.IsDirty()) << "a record changed in place marks the world dirty";
    EXPECT_EQ(world.buildList.Count(), 1);
    EXPECT_EQ(world.GetBuildData(4)->Cost, 25);
    EXPECT_EQ(world.GetBuildData(5), nullptr);
    EXPECT_EQ(world.GetSandBuildValue(3), 0);
    world.SetSandBuildValue(3, 12);
    world.SetPlatformCost(5, 100);
    world.SetTreasureOpened(7);
    world.SetHoleFirstDropped(120034);
    EXPECT_TRUE(world.GetTreasureOpened(7));
    EXPECT_FALSE(world.GetHoleFirstDropped(1));
    world.Flush();
    EXPECT_EQ(Plain("world3.data"),
              R"({"buildList":[{"Index":4,"Cost":25}],"platformList":[{"Index":5,"Cost":100}],)"
              R"("sandBuild":[{"Index":3,"Value":12}],"openTreasure":[7],)"
              R"("holeFirstDropped":[120034]})");
    // The cached object is reused: the file is not read again.
    log.Clear();
    user.GetWorldData(3);
    EXPECT_TRUE(log.Texts().empty());
    // Entering records the highest world reached, and going back does not lower it.
    user.EnterWorld(3);
    user.EnterWorld(1);
    EXPECT_EQ(user.UnLockWorld.Value(), 3);
    UserData::ResetInstance();
    WorldData& reread = UserData::Instance().GetWorldData(3);
    EXPECT_EQ(reread.GetSandBuildValue(3), 12);
    EXPECT_EQ(reread.GetPlatformData(5)->Cost, 100);
}

TEST_F(UserDataTest, GoingToTheBackgroundWritesEverythingDirty) {
    UserData& user = UserData::Instance();
    user.Init();
    Engine::GameObject* app = Engine::GameObject::Create("GameApp");
    app->AddComponent<SaveOnBackground>();
    Step();
    user.AddItem(1, 3);
    // World 1 is only fetched, not entered, and its change is written all the same.
    user.GetWorldData(1).SetTreasureOpened(2);
    Engine::Runtime::SendApplicationPause(true);
    EXPECT_FALSE(user.IsDirty());
    EXPECT_FALSE(user.GetWorldData(1).IsDirty());
    EXPECT_TRUE(folder.Exists("user.data"));
    EXPECT_TRUE(folder.Exists("world1.data"));
    user.AddItem(1, 3);
    Engine::Runtime::SendApplicationQuit();
    EXPECT_FALSE(user.IsDirty());
}
