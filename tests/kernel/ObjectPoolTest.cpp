#include "support/TestWorld.h"

#include "kernel/pool/ObjectPool.h"
#include "kernel/pool/ObjectPoolItem.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Kernel;

namespace {

// A counted item that records its hooks.
struct Counted : ObjectPoolItem<Counted> {
    int value = 0;
    int initials = 0;
    void poolInitial() override {
        ++initials;
        value = 0;
    }
    // A value different from the 0 set by poolInitial, so a test can tell whether an item was
    // recycled and whether it was prepared again.
    void poolRecycle() override { value = -1; }
};

// A plain (not counted) item.
struct Plain : ObjectPoolItemBase {
    void onRecycle() override { ObjectPool<Plain>::Recycle(this); }
    void poolInitial() override {}
    void poolRecycle() override {}
};

TEST(ObjectPoolTest, NewBuildsThenReusesTheLastReturnedItem) {
    // Items returned earlier in the process (another test, an earlier repeat) wait in the pool;
    // taken out first, so the next New has to build.
    std::vector<Plain*> waiting;
    while (ObjectPool<Plain>::StackCount() > 0) {
        waiting.push_back(ObjectPool<Plain>::New());
    }
    const int before = ObjectPool<Plain>::CountAll();
    Plain* p = ObjectPool<Plain>::New();
    EXPECT_EQ(ObjectPool<Plain>::CountAll(), before + 1);
    Plain* first = p;
    ObjectPool<Plain>::Delete(p);
    EXPECT_EQ(p, nullptr);
    Plain* q = ObjectPool<Plain>::New();
    EXPECT_EQ(q, first);
    EXPECT_EQ(ObjectPool<Plain>::CountAll(), before + 1);
    EXPECT_EQ(q->RefCount(), 0); // not counted
    ObjectPool<Plain>::Delete(q);
    for (Plain*& item : waiting) {
        ObjectPool<Plain>::Delete(item);
    }
}

TEST(ObjectPoolTest, CountedItemReturnsWithItsLastReference) {
    Counted* c = ObjectPool<Counted>::New();
    EXPECT_EQ(c->RefCount(), 1);
    c->value = 5;
    c->AddRef();
    Counted* alias = c;
    const int waiting = ObjectPool<Counted>::StackCount();
    // New gave one reference and AddRef a second, so this leaves one: the item is not waiting in
    // the pool, and its value is still 5, not the -1 set on recycling.
    ObjectPool<Counted>::Delete(c); // one reference left
    EXPECT_EQ(ObjectPool<Counted>::StackCount(), waiting);
    EXPECT_EQ(alias->value, 5);
    ObjectPool<Counted>::Delete(alias);
    EXPECT_EQ(ObjectPool<Counted>::StackCount(), waiting + 1);
    EXPECT_EQ(alias, nullptr);

    Counted* again = ObjectPool<Counted>::New();
    EXPECT_EQ(again->RefCount(), 1);
    EXPECT_EQ(again->value, 0); // initial hook ran
    ObjectPool<Counted>::Delete(again);
}

TEST(ObjectPoolTest, ReturningAnItemTwiceDoesNotHandItOutTwice) {
    // The second return logs an error on purpose; it is captured for the check and kept off the
    // console until the end of the test.
    Engine::Log::SetConsoleEnabled(false);
    Engine::LogCapture log;
    Plain* p = ObjectPool<Plain>::New();
    Plain* alias = p;
    ObjectPool<Plain>::Delete(p);
    // If this return were accepted, the item would wait twice, and the two New calls below would
    // hand the same object to two owners.
    ObjectPool<Plain>::Delete(alias); // caller error
    EXPECT_TRUE(log.ContainsPart("returned twice"));
    Plain* x = ObjectPool<Plain>::New();
    Plain* y = ObjectPool<Plain>::New();
    EXPECT_NE(x, y);
    ObjectPool<Plain>::Delete(x);
    ObjectPool<Plain>::Delete(y);
    Engine::Log::SetConsoleEnabled(true);
}

} // namespace
