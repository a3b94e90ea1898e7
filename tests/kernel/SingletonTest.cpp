/*
 * Checks two kinds of singleton: a plain object built on first use, even when several threads ask
 * at once, and a component that is found in the scene or created there and outlives scene changes.
 * Both are reached through Instance(), and destroying the current one lets a later call supply
 * another.
 */
#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "kernel/singleton/SceneSingleton.h"
#include "kernel/singleton/Singleton.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct Registry : Kernel::Singleton<Registry> {
    static inline int constructed = 0;
    Registry() { ++constructed; }
};

class Director : public Kernel::SceneSingleton<Director> {};

TEST(SingletonTest, BuiltOnceOnFirstUseEvenUnderRace) {
    // An instance left from earlier would keep the constructor from running, so it is removed
    // before the counter is zeroed.
    Registry::DestroyInstance();
    Registry::constructed = 0;
    EXPECT_FALSE(Registry::HasInstance());
    std::vector<std::thread> threads;
    // Sized up front, so that each thread writes only its own slot and the storage does not move.
    std::vector<Registry*> seen(8);
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&seen, i] { seen[i] = Registry::Instance(); });
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(Registry::constructed, 1);
    for (Registry* r : seen) {
        EXPECT_EQ(r, Registry::Instance());
    }
    Registry::DestroyInstance();
}

class SceneSingletonTest : public QuarnTest::WorldTest {};

TEST_F(SceneSingletonTest, FoundOrCreatedSurvivesScenesAndDuplicatesGo) {
    Director* d = Director::Instance();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetGameObject()->GetName(), "Director");
    EXPECT_EQ(d->GetGameObject()->GetScene(), Engine::SceneManager::GetDontDestroyOnLoadScene());
    EXPECT_EQ(Director::Instance(), d);

    // A second one destroys its own object.
    Engine::Ref<Engine::GameObject> extra = Engine::GameObject::Create("Extra");
    extra->AddComponent<Director>();
    Step();
    EXPECT_FALSE(extra.IsValid());
    EXPECT_EQ(Director::Instance(), d);

    // Once destroyed, the next call finds one placed in a scene instead.
    Engine::GameObject::Destroy(d->GetGameObject());
    Step();
    Engine::GameObject* placed = Engine::GameObject::Create("Placed");
    Director* p = placed->AddComponent<Director>();
    // Instance() adopts the component already placed instead of creating another "Director"
    // object.
    EXPECT_EQ(Director::Instance(), p);
}

} // namespace
