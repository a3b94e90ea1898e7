#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/Engine.h"
#include "kernel/timer/Timer.h"

using EngineHost = Game::Host::Engine;

namespace {

class EngineHostTest : public QuarnTest::WorldTest {};

TEST_F(EngineHostTest, TimerIsMadeOnceAndTheHostComesBackAfterDestruction) {
    EngineHost* host = EngineHost::Instance();
    EXPECT_EQ(host->GetGameObject()->GetName(), "KernelEngine");
    EXPECT_EQ(host->GetGameObject()->GetScene(), ::Engine::SceneManager::GetDontDestroyOnLoadScene());
    Kernel::Timer* timer = EngineHost::Timer();
    EXPECT_EQ(EngineHost::Timer(), timer);
    EXPECT_EQ(EngineHost::Instance(), host);

    ::Engine::GameObject::Destroy(host->GetGameObject());
    // A frame passes between destroying the host and asking for it again.
    Step();
    EngineHost* again = EngineHost::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetGameObject()->GetName(), "KernelEngine");
    EXPECT_NE(EngineHost::Timer(), nullptr);
    // Counting components shows that one timer exists, not merely that Timer returns something.
    std::vector<Kernel::Timer*> timers;
    again->GetGameObject()->GetComponents(timers);
    EXPECT_EQ(timers.size(), 1u);
}

} // namespace
