/*
 * Exercises a pool that clones a template on demand, takes clones back inactive and hands them out
 * again, and the manager that finds such pools by name. The fixture supplies an inactive template
 * and drops the manager singleton before and after a test, so pools registered in one test cannot
 * reach the next. Where a test destroys an object, it steps the world before checking how the pool
 * copes with the loss.
 */
#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kernel/pool/ScenePoolManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Kernel;
using Engine::GameObject;

namespace {

class ScenePoolTest : public QuarnTest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ScenePoolManager::DestroyInstance();
        prototype = GameObject::Create("Effect_DigDust");
        // With the template inactive, a clone found active shows that Alloc switched it on.
        prototype->SetActive(false);
    }
    void TearDown() override {
        // The manager goes while the world that holds its pooled objects still stands.
        ScenePoolManager::DestroyInstance();
        WorldTest::TearDown();
    }
    GameObject* prototype = nullptr;
};

TEST_F(ScenePoolTest, AllocClonesAndActivatesDeallocDeactivatesAndIsReused) {
    ScenePool pool(prototype);
    EXPECT_EQ(pool.Name, "Effect_DigDust");
    GameObject* a = pool.Alloc();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, prototype);
    EXPECT_TRUE(a->IsActiveSelf());
    pool.Dealloc(a);
    EXPECT_FALSE(a->IsActiveSelf());
    // The only free object is a, so this must return the same pointer and not a new clone.
    EXPECT_EQ(pool.Alloc(), a);

    // Three out, one back, one out: the high-water mark is 3.
    GameObject* b = pool.Alloc();
    GameObject* c = pool.Alloc();
    pool.Dealloc(b);
    EXPECT_EQ(pool.Alloc(), b);
    EXPECT_EQ(pool.MaxUseCount(), 3);
    EXPECT_EQ(pool.Busy().size(), 3u);
    // Five calls to Alloc so far (a, a again, b, c, b again) have needed only three clones.
    EXPECT_EQ(pool.Count(), 3);

    // Returning an object twice must not hand it out twice.
    pool.Dealloc(c);
    pool.Dealloc(c);
    EXPECT_EQ(pool.Alloc(), c);
    // A second entry for c on the free stack would make this call return c as well.
    EXPECT_NE(pool.Alloc(), c);
}

TEST_F(ScenePoolTest, AFreeObjectOutlivesWhatItWasAttachedTo) {
    // Dig dust follows a worker while it plays; the worker is destroyed at a world change.
    ScenePool pool(prototype);
    GameObject* worker = GameObject::Create("Worker");
    GameObject* dust = pool.Alloc();
    dust->GetTransform()->SetParent(worker->GetTransform(), false);
    // Dust is returned while still parented to the worker, so unless Dealloc takes it out of that
    // hierarchy it would be destroyed along with the worker.
    pool.Dealloc(dust);
    GameObject::Destroy(worker);
    Step();
    EXPECT_EQ(pool.Alloc(), dust);
    EXPECT_FALSE(log.Contains("Found destroyed object in pool"));
}

TEST_F(ScenePoolTest, AbsentObjectsAreSkippedOrIgnored) {
    ScenePool pool(prototype);
    GameObject* a = pool.Alloc();
    GameObject* b = pool.Alloc();
    pool.Dealloc(a);
    pool.Dealloc(b);
    // The reference is taken while b is alive, so that Dealloc can later be given an object that
    // is already gone.
    const Engine::Ref<GameObject> destroyed = b;
    GameObject::Destroy(b); // destroyed while waiting on the free stack (top)
    Step();
    // Alloc meets the destroyed b first, logs it and goes on down the stack to a.
    EXPECT_EQ(pool.Alloc(), a);
    EXPECT_TRUE(log.Contains("Found destroyed object in pool"));

    pool.Dealloc(nullptr);
    pool.Dealloc(destroyed);
    // Only a is out. Neither the null nor the destroyed object may lower the count.
    EXPECT_EQ(pool.Used(), 1);

    // An allocated object destroyed elsewhere: DeallocAll drops it and goes on.
    GameObject* c = pool.Alloc();
    GameObject::Destroy(a);
    Step();
    pool.DeallocAll();
    EXPECT_TRUE(pool.Busy().empty());
    EXPECT_EQ(pool.Used(), 0);
    EXPECT_FALSE(c->IsActiveSelf());

    // A destroyed template: nothing is cloned, the failure is logged with the pool's name.
    pool.Alloc(); // takes c
    GameObject::Destroy(prototype);
    Step();
    // With c handed out the free stack is empty, so this call has to clone and finds no template.
    EXPECT_EQ(pool.Alloc(), nullptr);
    EXPECT_TRUE(log.Contains("Clone failed :Effect_DigDust"));
    EXPECT_FALSE(pool.CheckPrototype());
}

TEST_F(ScenePoolTest, AbsentTemplateIsAnArgumentError) {
    // An empty template is refused at construction, whereas one destroyed later only makes Alloc
    // return null.
    EXPECT_THROW(ScenePool(Engine::Ref<GameObject>()), std::invalid_argument);
}

TEST_F(ScenePoolTest, WarmUpLeavesFreeInactiveClonesAndReleaseDestroysThem) {
    int clones = 0;
    ScenePool pool(
        prototype, 3, [&](GameObject*) { ++clones; }, &ScenePool::SetActive, &ScenePool::SetInactive);
    EXPECT_EQ(clones, 3);
    EXPECT_EQ(pool.FreeCount(), 3);
    EXPECT_EQ(pool.Used(), 0);
    // Warm-up clones go straight to the free stack without being handed out, so they do not raise
    // the high-water mark.
    EXPECT_EQ(pool.MaxUseCount(), 0);
    GameObject* a = pool.Alloc();
    // Two of the three clones are taken and one is given back, so Release meets one object in use
    // and two free ones.
    Engine::Ref<GameObject> freeOne = pool.Alloc();
    pool.Dealloc(freeOne);
    pool.Release();
    Step();
    EXPECT_FALSE(freeOne.IsValid());
    EXPECT_TRUE(Engine::Ref<GameObject>(a).IsValid()); // allocated objects are not destroyed
    // The pool also stops counting a, although a itself lives on.
    EXPECT_EQ(pool.Count(), 0);
}

TEST_F(ScenePoolTest, ManagerKeepsTheFirstPoolAndIgnoresUnknownNames) {
    ScenePoolManager* manager = ScenePoolManager::Instance();
    EXPECT_EQ(manager, ScenePoolManager::Instance());
    GameObject* other = GameObject::Create("Other");
    manager->Register("fx", prototype);
    manager->Register("fx", other);
    EXPECT_EQ(manager->GetPool("fx")->Prototype.Get(), prototype);
    GameObject* a = manager->Alloc("fx");
    ASSERT_NE(a, nullptr);
    // The clone is named after its template, not after the key "fx" it was registered under.
    EXPECT_EQ(a->GetName(), "Effect_DigDust");
    EXPECT_EQ(manager->Alloc("missing"), nullptr);
    manager->Dealloc("missing", a);
    // No pool is called "missing", so a is left as it was, still active.
    EXPECT_TRUE(a->IsActiveSelf());
}

TEST_F(ScenePoolTest, DelayBackPoolReturnsItsObjectOnceAfterTheDelay) {
    ScenePoolManager* manager = ScenePoolManager::Instance();
    manager->Register("Effect_DigDust", prototype);
    GameObject* dust = manager->Alloc("Effect_DigDust");
    dust->GetOrAddComponent<ScenePoolManager::DelayBackPool>()->Reset(1.0f, "Effect_DigDust");
    Step(1, 0.25f); // Start and first Update in the same frame
    Step(2, 0.25f);
    // Three frames of 0.25 make 0.75, short of the delay of 1. The fourth reaches it exactly, as
    // 0.25 has no rounding error in binary.
    EXPECT_TRUE(dust->IsActiveSelf());
    Step(1, 0.25f);
    EXPECT_FALSE(dust->IsActiveSelf());
    EXPECT_EQ(manager->GetPool("Effect_DigDust")->Used(), 0);
    EXPECT_EQ(manager->GetPool("Effect_DigDust")->FreeCount(), 1);

    // Reused and reset again: it goes back again after another second.
    EXPECT_EQ(manager->Alloc("Effect_DigDust"), dust);
    // The component stayed on the object while it was pooled, so it is fetched rather than added,
    // and Reset starts a new countdown.
    dust->GetComponent<ScenePoolManager::DelayBackPool>()->Reset(1.0f, "Effect_DigDust");
    Step(4, 0.25f);
    EXPECT_FALSE(dust->IsActiveSelf());
    EXPECT_EQ(manager->GetPool("Effect_DigDust")->FreeCount(), 1);
}

} // namespace
