/*
 * Checks how events reach listeners: the order of calls, changes to the listener list while a
 * dispatch is running, the target an event reports, and the pooling of events. Recorders append
 * their names to one shared journal, so a single vector shows who ran and in what order across
 * nested or repeated dispatches. A recorder's extra action runs after its name is written and is
 * used to change the dispatcher from inside a dispatch. The last test repeats the target check
 * through a component and its copy.
 */
#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "kernel/events/ComponentEventDispatcher.h"
#include "kernel/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kernel;

namespace {

// A listener object that writes its name into a shared journal.
struct Recorder {
    std::string name;
    // Not owned. It may be null as long as OnEvent does not run, as in the equality test.
    std::vector<std::string>* journal;
    std::function<void(Event*)> then; // extra action run after recording
    void OnEvent(Event* e) {
        journal->push_back(name);
        if (then) {
            then(e);
        }
    }
    // Builds a new callback on each call, which still equals the earlier ones because object and
    // method are the same. That lets tests remove a listener with a second a.Cb(). The callback
    // holds this recorder's address, so the recorder must stay alive and in place while it is
    // registered.
    EventCallback Cb() { return EventCallback::Bind(this, &Recorder::OnEvent); }
};

int g_FreeCalls = 0;
void FreeListener(Event*) {
    ++g_FreeCalls;
}
void OtherFreeListener(Event*) {}

// GoogleTest builds a new fixture for each test, so the dispatcher has no listeners and the
// journal is empty at the start.
class EventDispatcherTest : public ::testing::Test {
protected:
    EventDispatcher d;
    std::vector<std::string> journal;
    Recorder a{"a", &journal, {}}, b{"b", &journal, {}}, c{"c", &journal, {}};
};

TEST(CallbackTest, IdentityEquality) {
    Recorder r1{"1", nullptr, {}}, r2{"2", nullptr, {}};
    EXPECT_EQ(r1.Cb(), r1.Cb());         // built anew, same object and method
    EXPECT_FALSE(r1.Cb() == r2.Cb());    // other object
    EXPECT_EQ(EventCallback(), nullptr); // null equals null
    EXPECT_FALSE(r1.Cb() == EventCallback());
    EXPECT_EQ(EventCallback(&FreeListener), EventCallback(&FreeListener));
    EXPECT_FALSE(EventCallback(&FreeListener) == EventCallback(&OtherFreeListener));
    // A lambda has no equality of its own, so identity has to come from the callback value made
    // from it: copying that value keeps the identity, wrapping the lambda again does not.
    auto lambda = [](Event*) {};
    EventCallback l1 = lambda;
    EventCallback copy = l1;
    EXPECT_EQ(l1, copy);                       // copies of one value
    EXPECT_FALSE(l1 == EventCallback(lambda)); // a new value from the same lambda is another callback
}

TEST_F(EventDispatcherTest, UnknownTypeHasNoListenerButGetsAnEmptyList) {
    EXPECT_FALSE(d.HasListener("nothing"));
    // One type is counted after merely asking about it, and GetListener then gives a list with
    // count 0 that can be used without a null check.
    EXPECT_EQ(d.TypeCount(), 1u);
    EXPECT_EQ(d.GetListener("nothing")->Count(), 0);
}

TEST_F(EventDispatcherTest, ListenersRunInRegistrationOrderAndDuplicatesCollapse) {
    d.AddListener("t", a.Cb());
    d.AddListener("t", b.Cb());
    d.AddListener("t", a.Cb()); // re-registering keeps the first place
    EXPECT_TRUE(d.DispatchEvent("t"));
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventDispatcherTest, OnceAndPermanentRegistrationsConvert) {
    d.AddListener("t", a.Cb());
    // Registering the same callback again changes its mode but not its place. The first dispatch
    // runs a, b, c and drops a; the second runs b, c.
    d.AddListenerOnce("t", a.Cb()); // now once
    d.AddListenerOnce("t", b.Cb());
    d.AddListener("t", b.Cb()); // now permanent, still second
    d.AddListener("t", c.Cb());
    d.DispatchEvent("t");
    d.DispatchEvent("t");
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c", "b", "c"}));

    // When the sole listener was a once listener, the type must report no listener after the
    // dispatch, even though its list has been used.
    EventDispatcher single;
    single.AddListenerOnce("x", a.Cb());
    single.DispatchEvent("x");
    EXPECT_FALSE(single.HasListener("x"));
}

TEST_F(EventDispatcherTest, RemovalDuringDispatch) {
    // a removes itself and c; b still runs, c does not.
    a.then = [&](Event*) {
        d.RemoveListener("t", a.Cb());
        d.RemoveListener("t", c.Cb());
    };
    d.AddListener("t", a.Cb());
    d.AddListener("t", b.Cb());
    d.AddListener("t", c.Cb());
    d.DispatchEvent("t");
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    journal.clear();
    d.DispatchEvent("t");
    // The removals made during the first dispatch last: a and c stay gone, and b has kept its
    // registration.
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
}

TEST_F(EventDispatcherTest, ClearListenersDuringDispatchStopsTheRest) {
    // Clearing from inside a listener has to end the running dispatch as well: b is still due when
    // a clears the list. Type "u" is emptied too, though it is not the type being dispatched.
    a.then = [&](Event*) { d.ClearListeners(); };
    d.AddListener("t", a.Cb());
    d.AddListener("t", b.Cb());
    d.AddListener("u", c.Cb());
    d.DispatchEvent("t");
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(d.HasListener("t"));
    EXPECT_FALSE(d.HasListener("u"));
}

TEST_F(EventDispatcherTest, ListenerAddedDuringDispatchWaitsForTheNextOne) {
    // This action runs in both dispatches. The second time b is already registered, so adding it
    // again collapses and b is written once, giving a, then a, b.
    a.then = [&](Event*) { d.AddListener("t", b.Cb()); };
    d.AddListener("t", a.Cb());
    d.DispatchEvent("t");
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    d.DispatchEvent("t");
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(EventDispatcherTest, RemovedEntryReusedByANewListenerIsNotCalledInTheSameDispatch) {
    // a removes b (its entry goes back to the pool) and registers c, which takes that entry
    // from the pool: c must still wait for the next dispatch.
    a.then = [&](Event*) {
        d.RemoveListener("t", b.Cb());
        d.AddListener("t", c.Cb());
    };
    // Registered once so that a's action does not run again in the second dispatch; the journal
    // then shows just c there.
    d.AddListenerOnce("t", a.Cb());
    d.AddListener("t", b.Cb());
    d.DispatchEvent("t");
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    d.DispatchEvent("t");
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "c"}));
}

TEST_F(EventDispatcherTest, NestedDispatchRunsOnTheLiveList) {
    int depth = 0;
    a.then = [&](Event*) {
        // Lets the action run for the outer call alone; without the guard each nested dispatch
        // would start another one without end.
        if (depth++ == 0) {
            d.AddListener("t", c.Cb());
            d.DispatchEvent("t"); // sees a, b and the new c
        }
    };
    d.AddListener("t", a.Cb());
    d.AddListener("t", b.Cb());
    d.DispatchEvent("t");
    // The outer a starts the nested dispatch, which writes a, b, c. The outer dispatch then goes
    // on with b and skips c, because c was added after it began.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a", "b", "c", "b"}));
}

TEST_F(EventDispatcherTest, TargetDuringDispatchAndRestoredAfter) {
    // This dispatcher is given d as the target to report, while d itself has none configured. Both
    // dispatches below therefore show d, for different reasons.
    EventDispatcher targeted(&d);
    IEventDispatcher* seen = nullptr;
    Recorder r{"r", &journal, [&](Event* e) { seen = e->Target(); }};
    targeted.AddListener("t", r.Cb());
    d.AddListener("t", r.Cb());

    // The caller holds this event's reference. Dispatching it does not give it up, so the same
    // event can be dispatched twice and must be released with Delete, which also nulls the
    // pointer.
    Event* e = Event::New("t", 7);
    EventDispatcher previous;
    // A target set beforehand makes the restore visible: during the dispatch the listener sees d,
    // and afterwards the event points to this dispatcher again.
    e->SetTarget(&previous);
    EXPECT_TRUE(targeted.DispatchEvent(e));
    EXPECT_EQ(seen, &d);
    EXPECT_EQ(e->Target(), &previous);
    EXPECT_TRUE(d.DispatchEvent(e));
    EXPECT_EQ(seen, &d); // no configured target: the dispatcher itself
    EXPECT_EQ(std::any_cast<int>(e->Data()), 7);
    Event::Delete(e);
    EXPECT_EQ(e, nullptr);
}

TEST_F(EventDispatcherTest, NullEventsNullListenersAndEmptyDispatch) {
    // The cast selects the overload that takes an event instead of the one that takes a type name.
    EXPECT_FALSE(d.DispatchEvent(static_cast<Event*>(nullptr)));
    // Having no listeners is not a failure; the false result above is for a null event.
    EXPECT_TRUE(d.DispatchEvent("nobody", 3));
    d.AddListener("t", a.Cb());
    // Removing a null callback matches no entry, so the listener for a must survive it.
    d.RemoveListener("t", nullptr);
    EXPECT_TRUE(d.HasListener("t"));
    d.RemoveListener("t", a.Cb());
    EXPECT_FALSE(d.HasListener("t"));
}

TEST_F(EventDispatcherTest, PooledEventIsClearedAndReused) {
    Event* kept = nullptr;
    Recorder r{"r", &journal, [&](Event* e) {
                   kept = e;
                   // Dispatching by type name releases its event at the end. Without this extra
                   // reference the event would be back in the pool, and cleared, before the checks
                   // below read it.
                   e->AddRef(); // keeps it past the dispatch
               }};
    d.AddListener("t", r.Cb());
    d.DispatchEvent("t", std::string("payload"));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Type(), "t");
    EXPECT_EQ(std::any_cast<std::string>(kept->Data()), "payload");
    // Delete nulls the pointer it is given, so the address is copied first for the comparison with
    // the next event.
    Event* again = kept;
    Event::Delete(kept);
    Event* next = Event::New("x");
    // The same address proves that the object was reused, which gives the two checks below their
    // meaning: the old payload and target must not show up in the new event.
    EXPECT_EQ(next, again);
    EXPECT_FALSE(next->Data().has_value());
    EXPECT_EQ(next->Target(), nullptr);
    Event::Delete(next);
}

TEST_F(EventDispatcherTest, CompleteAndFailListensOnceToBoth) {
    // A listener on an unrelated type, which must not be called by any of the dispatches below.
    d.AddListener("other", a.Cb());
    Event::AddCompleteAndFail(d, b.Cb());
    d.DispatchEvent(Event::FAILED);
    d.DispatchEvent(Event::FAILED);
    d.DispatchEvent(Event::COMPLETE);
    // The two types hold separate once registrations. The first FAILED uses up its own, the second
    // FAILED finds nothing, and COMPLETE still calls b, so b is written twice.
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "b"}));
    Event::AddCompleteAndFail(d, b.Cb());
    Event::RemoveCompleteAndFail(d, b.Cb());
    EXPECT_FALSE(d.HasListener(Event::COMPLETE));
    EXPECT_FALSE(d.HasListener(Event::FAILED));
}

TEST_F(EventDispatcherTest, LambdaListenersAreRemovedThroughTheirValue) {
    int calls = 0;
    // The callback is kept in a variable because removal compares callback values. A lambda with
    // the same body written elsewhere is a different value and cannot remove this one.
    EventCallback counter = [&](Event*) { ++calls; };
    d.AddListener("t", counter);
    d.RemoveListener("t", [&](Event*) { ++calls; }); // another value: nothing removed
    d.DispatchEvent("t");
    d.RemoveListener("t", counter);
    d.DispatchEvent("t");
    // The call comes from the first dispatch, after the removal that matched nothing; the second
    // dispatch finds the listener gone.
    EXPECT_EQ(calls, 1);
}

class ComponentEventDispatcherTest : public QuarnTest::WorldTest {};

TEST_F(ComponentEventDispatcherTest, ListenersSeeTheComponentAsTarget) {
    auto* go = Engine::GameObject::Create("Host");
    auto* component = go->AddComponent<ComponentEventDispatcher>();
    IEventDispatcher* seen = nullptr;
    EventCallback cb = [&](Event* e) { seen = e->Target(); };
    component->AddListener("t", cb);
    EXPECT_TRUE(component->HasListener("t"));
    component->DispatchEvent("t");
    // Listeners must see the component as the target, not a dispatcher it may use internally.
    EXPECT_EQ(seen, component);

    // A copy has its own dispatcher, targeted at the copy, with no listeners.
    auto* copy = Engine::GameObject::Instantiate(go)->GetComponent<ComponentEventDispatcher>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->HasListener("t"));
    // The same callback value can be registered with two dispatchers; the target it stores tells
    // which of them called it.
    copy->AddListener("t", cb);
    copy->DispatchEvent("t");
    EXPECT_EQ(seen, copy);
}

} // namespace
