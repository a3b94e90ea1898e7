#include "engine/core/Runtime.h"

#include "engine/core/AllocationCounter.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace Engine {

namespace {

struct SystemEntry {
    FrameSystem* system;
    int order;
};

struct RuntimeState {
    // Components that get Update/LateUpdate; removed ones leave a null until the frame ends.
    std::vector<Component*> live;
    // Set when a slot is nulled, so CompactLive can skip the walk in frames where nothing left.
    bool liveHasHoles = false;
    std::vector<Ref<Component>> pendingStart;
    std::vector<Ref<Component>> starting; // this frame's starters, the storage kept between frames
    std::vector<SystemEntry> systems;
    // Copies of the system list for the callbacks running now (one per nesting level), kept
    // so that a frame copies without allocating.
    std::vector<std::vector<SystemEntry>> systemSnapshots;
    // Nesting level of ForEachSystem calls now running; also the index of the next free snapshot.
    size_t snapshotDepth = 0;
    // Ids, not pointers: a target may die before its turn, and its id then looks up as null.
    std::vector<ObjectId> destroyQueue;
    bool drawn = true;
};

RuntimeState& TheRuntimeState() {
    static RuntimeState state;
    return state;
}

template <class F> void ForEachSystem(F&& f) {
    // Copy: a system may add or remove systems from its own callback.
    RuntimeState& s = TheRuntimeState();
    if (s.systemSnapshots.size() <= s.snapshotDepth) {
        s.systemSnapshots.resize(s.snapshotDepth + 1);
    }
    const size_t depth = s.snapshotDepth++;
    s.systemSnapshots[depth] = s.systems;
    struct Leave {
        size_t& d;
        ~Leave() { --d; }
    } leave{s.snapshotDepth};
    // By index: a nested call may grow the snapshot list.
    for (size_t i = 0; i < s.systemSnapshots[depth].size(); ++i) {
        FrameSystem* system = s.systemSnapshots[depth][i].system;
        const auto& now = s.systems;
        if (std::any_of(now.begin(), now.end(), [&](const SystemEntry& x) { return x.system == system; })) {
            f(*system);
        }
    }
}

} // namespace

void Runtime::CompactLive() {
    RuntimeState& s = TheRuntimeState();
    if (!s.liveHasHoles) {
        return;
    }
    size_t out = 0;
    for (Component* c : s.live) {
        if (c) {
            c->m_LoopSlot = static_cast<int>(out);
            s.live[out++] = c;
        }
    }
    s.live.resize(out);
    s.liveHasHoles = false;
}

bool Runtime::IsDrawnStep() {
    return TheRuntimeState().drawn;
}

void Runtime::Tick(float unscaledDelta, bool drawn) {
    RuntimeState& s = TheRuntimeState();
    s.drawn = drawn;
    TimeState& t = Time::s;
    AllocationCounter::BeginFrame();
    t.unscaledDeltaTime = unscaledDelta;
    t.deltaTime = unscaledDelta * t.timeScale;
    t.unscaledTime += unscaledDelta;
    t.time += t.deltaTime;
    ++t.frameCount;

    Input::LatchFrame();
    ForEachSystem([](FrameSystem& sys) { sys.OnFrameBegin(); });

    std::vector<Ref<Component>>& starting = s.starting;
    starting.clear();
    starting.swap(s.pendingStart);
    // Both lists keep the room of the busiest frame so far (a pool filled at once): starters
    // arriving in the frames after it find room either way round.
    if (s.pendingStart.capacity() < starting.capacity()) {
        s.pendingStart.reserve(starting.capacity());
    }
    for (const Ref<Component>& ref : starting) {
        Component* c = ref.Get();
        if (c && c->m_Live && !c->m_Started) {
            c->m_Started = true;
            c->Start();
        }
    }

    // Only those live when the phase began; newcomers start next frame.
    const size_t updateCount = s.live.size();
    for (size_t i = 0; i < updateCount; ++i) {
        Component* c = s.live[i];
        if (c && c->m_Started) {
            c->Update();
        }
    }
    ForEachSystem([](FrameSystem& sys) { sys.OnAfterUpdate(); });

    const size_t lateCount = s.live.size();
    for (size_t i = 0; i < lateCount; ++i) {
        Component* c = s.live[i];
        if (c && c->m_Started) {
            c->LateUpdate();
        }
    }
    ForEachSystem([](FrameSystem& sys) { sys.OnAfterLateUpdate(); });

    FlushDestroyQueue();
    SceneManager::ReleaseUnloadedScenes();
    CompactLive();
    ForEachSystem([](FrameSystem& sys) { sys.OnFrameEnd(); });
    AllocationCounter::EndFrame();
}

void Runtime::Step(int frames, float delta) {
    for (int i = 0; i < frames; ++i) {
        Tick(delta);
    }
}

void Runtime::AddSystem(FrameSystem* system, int order) {
    RemoveSystem(system);
    auto& systems = TheRuntimeState().systems;
    auto it = std::upper_bound(systems.begin(), systems.end(), order,
                               [](int o, const SystemEntry& e) { return o < e.order; });
    systems.insert(it, SystemEntry{system, order});
}

void Runtime::RemoveSystem(FrameSystem* system) {
    auto& systems = TheRuntimeState().systems;
    systems.erase(std::remove_if(systems.begin(), systems.end(),
                                 [&](const SystemEntry& e) { return e.system == system; }),
                  systems.end());
}

namespace {

// Every active and enabled component of every scene, frame calls or not: the app's
// background and quit notices reach savers and reporters that never update.
std::vector<Ref<Component>> LiveComponentsEverywhere() {
    std::vector<Component*> all;
    for (Scene* scene : SceneManager::GetAllScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            root->GetComponentsInChildren<Component>(all, false);
        }
    }
    // Handles instead of pointers, because a handler may destroy components that are still to be
    // called.
    std::vector<Ref<Component>> refs;
    for (Component* c : all) {
        if (c->IsActiveAndEnabled()) {
            refs.emplace_back(c);
        }
    }
    return refs;
}

} // namespace

void Runtime::SendApplicationPause(bool paused) {
    for (const Ref<Component>& r : LiveComponentsEverywhere()) {
        // Read again: an earlier handler may have destroyed or disabled it.
        if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) {
            c->OnApplicationPause(paused);
        }
    }
}

void Runtime::SendApplicationQuit() {
    for (const Ref<Component>& r : LiveComponentsEverywhere()) {
        if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) {
            c->OnApplicationQuit();
        }
    }
}

void Runtime::Reset() {
    SceneManager::DestroyAll();
    RuntimeState& s = TheRuntimeState();
    s.live.clear();
    s.liveHasHoles = false;
    s.pendingStart.clear();
    s.destroyQueue.clear();
    s.drawn = true;
    Time::s = TimeState{};
    Input::Reset();
}

size_t Runtime::LiveComponentCount() {
    const auto& live = TheRuntimeState().live;
    return static_cast<size_t>(
        std::count_if(live.begin(), live.end(), [](Component* c) { return c != nullptr; }));
}

void Runtime::OnComponentLive(Component* c) {
    RuntimeState& s = TheRuntimeState();
    if (c->WantsFrameCalls() && c->m_LoopSlot < 0) {
        c->m_LoopSlot = static_cast<int>(s.live.size());
        s.live.push_back(c);
    }
    if (!c->m_Started) {
        s.pendingStart.emplace_back(c);
    }
}

void Runtime::OnComponentDead(Component* c) {
    RuntimeState& s = TheRuntimeState();
    if (c->m_LoopSlot >= 0 && static_cast<size_t>(c->m_LoopSlot) < s.live.size() &&
        s.live[c->m_LoopSlot] == c) {
        s.live[c->m_LoopSlot] = nullptr;
        s.liveHasHoles = true;
    }
    c->m_LoopSlot = -1;
}

void Runtime::QueueDestroy(Object* target) {
    TheRuntimeState().destroyQueue.push_back(target->GetInstanceId());
    target->MarkDestroyRequested();
}

void Runtime::FlushDestroyQueue() {
    RuntimeState& s = TheRuntimeState();
    // OnDestroy may destroy more; keep going until the queue stays empty.
    while (!s.destroyQueue.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(s.destroyQueue);
        for (ObjectId id : batch) {
            Object* target = ObjectTable::Lookup(id);
            if (!target) {
                continue;
            }
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                object->DestroyNow();
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                GameObject* owner = component->GetGameObject();
                component->CallDestroy();
                if (owner) {
                    auto& list = owner->m_Components;
                    list.erase(std::remove_if(list.begin(), list.end(),
                                              [&](const auto& c) { return c.get() == component; }),
                               list.end());
                }
            }
        }
    }
}

} // namespace Engine
