#include "FrameworkFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/entity/EntityComponent.h"

#include <string>
#include <vector>

using namespace Framework;

namespace {

// Shared by all coins and kept between tests run in one process, which is why SetUp clears it.
std::vector<std::string> g_Calls;

// What a coin is shown with when it is to hide itself in its first update.
struct HideMe : EntityShowData {};
struct Other : EntityShowData {};
struct OtherKind : Other {};

class Coin : public EntityLogic {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Coin>(); }
    void OnInit(const EntityPayload&) override { g_Calls.push_back("Init " + std::to_string(++inits)); }
    void OnShow(const EntityPayload& userData) override {
        g_Calls.push_back("Show " + std::to_string(GetId()));
        hideOnUpdate = userData.As<HideMe>() != nullptr;
    }
    void OnUpdate(float, float) override {
        g_Calls.push_back("Update " + std::to_string(GetId()));
        if (hideOnUpdate) {
            GameEntry::Entity->HideEntity(GetId());
        }
    }
    void OnHide(bool shutdown, const EntityPayload&) override {
        g_Calls.push_back((shutdown ? "Shutdown " : "Hide ") + std::to_string(GetId()));
    }
    int inits = 0;
    bool hideOnUpdate = false;
};

const std::string COIN = "Assets/Game/Entities/Coin.prefab";

class EntityComponentTest : public QuarnTest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        g_Calls.clear();
        assets.Write("Game/Entities/Coin.prefab", R"({"name": "Coin", "children": [{"name": "Model"}]})");
        entity = GameEntry::Entity;
        entity->AddEntityGroup("Drop");
    }
    EntityComponent* entity = nullptr;
};

TEST_F(EntityComponentTest, ShowsAfterLoadingUpdatesInShowOrderAndReusesHiddenInstances) {
    entity->ShowEntity<Coin>(7, COIN, "Drop", 80);
    entity->ShowEntity<Coin>(3, COIN, "Drop", 80, std::make_shared<const HideMe>());
    EXPECT_TRUE(entity->IsLoadingEntity(7));
    EXPECT_FALSE(entity->HasEntity(7));
    Step(); // loaded and shown, then updated; 3 hides itself in its update
    ASSERT_TRUE(entity->HasEntity(7));
    Engine::GameObject* first = entity->GetEntity(7)->GetGameObject();
    EXPECT_TRUE(first->IsActiveInHierarchy());
    EXPECT_EQ(first->GetChild(0)->GetName(), "Model");
    EXPECT_FALSE(entity->HasEntity(3));
    EXPECT_EQ(entity->GetPooledCount(COIN), 1u);

    entity->ShowEntity<Coin>(9, COIN, "Drop", 80);
    Step();
    EXPECT_EQ(entity->GetPooledCount(COIN), 0u) << "the hidden instance was taken again";
    const std::vector<Entity*> shown = entity->GetEntities(COIN);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->GetId(), 7);
    EXPECT_EQ(shown[1]->GetId(), 9);
    // A reused instance is not initialised again (its own count would read "Init 2").
    const std::vector<std::string> expected = {"Init 1",   "Show 7", "Init 1", "Show 3",   "Update 7",
                                               "Update 3", "Hide 3", "Show 9", "Update 7", "Update 9"};
    EXPECT_EQ(g_Calls, expected);
    Engine::Runtime::Reset();
    EXPECT_EQ(g_Calls.back(), "Shutdown 9");
}

TEST_F(EntityComponentTest, HideWhileLoadingCancelsAndErrorsAreLogged) {
    entity->ShowEntity<Coin>(1, COIN, "Drop", 0);
    // Entity 1 is still loading, so this takes back the request and nothing may appear for it
    // after Step().
    entity->HideEntity(1);
    entity->ShowEntity<Coin>(2, COIN, "Nowhere", 0);
    entity->ShowEntity<Coin>(3, "Assets/Game/Entities/Missing.prefab", "Drop", 0);
    entity->ShowEntity<Coin>(4, COIN, "Drop", 0);
    // The second request for id 4 comes while the first is still loading, so an id counts as taken
    // from the request on.
    entity->ShowEntity<Coin>(4, COIN, "Drop", 0);
    Step();
    EXPECT_FALSE(entity->HasEntity(1));
    EXPECT_FALSE(entity->IsLoadingEntity(1));
    EXPECT_TRUE(log.Contains("Entity group 'Nowhere' is not exist."));
    EXPECT_TRUE(log.ContainsPart("Show entity '3' failure, asset 'Assets/Game/Entities/Missing.prefab'"));
    EXPECT_FALSE(entity->IsLoadingEntity(3));
    EXPECT_TRUE(log.Contains("Entity id '4' is already exist."));
    // Of the four ids asked for, 4 alone got through: 1 was cancelled, 2 had no group and 3 had no
    // asset.
    EXPECT_EQ(entity->GetEntityCount(), 1u);
    entity->HideEntity(42);
    EXPECT_TRUE(log.Contains("Can not find entity '42'."));
    entity->HideAllLoadedEntities();
    EXPECT_EQ(entity->GetEntityCount(), 0u);
    // Hiding keeps the instance for reuse, so the count of entities falls to 0 while the pool
    // grows to 1.
    EXPECT_EQ(entity->GetPooledCount(COIN), 1u);
}

TEST_F(EntityComponentTest, DataOfAnotherTypeIsReadAsNothingAndLogged) {
    const EntityPayload payload(std::make_shared<OtherKind>());
    EXPECT_NE(payload.As<Other>(), nullptr) << "data of a derived type reads as its base";
    EXPECT_NE(payload.As<OtherKind>(), nullptr);
    EXPECT_FALSE(log.ContainsPart("was read as"));
    EXPECT_EQ(payload.As<HideMe>(), nullptr);
    EXPECT_TRUE(log.ContainsPart("was read as"));
    EXPECT_EQ(EntityPayload().As<HideMe>(), nullptr);

    // A coin shown with someone else's data does not take it for its own.
    entity->ShowEntity<Coin>(5, COIN, "Drop", 0, std::make_shared<const Other>());
    Step();
    Step();
    EXPECT_TRUE(entity->HasEntity(5));
}

} // namespace
