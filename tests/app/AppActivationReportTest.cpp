#include "support/TestWorld.h"

#include "app/ActivationReporter.h"
#include "app/AppActivationReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

// Counts what the game asks of the outside service.
struct CountingReporter : Game::ActivationReporter {
    int* inits;
    int* activations;
    bool ready = false;
    CountingReporter(int* i, int* a) : inits(i), activations(a) {}
    bool IsInitialized() const override { return ready; }
    void Init(std::function<void()> complete) override {
        ++*inits;
        ready = true;
        complete();
    }
    void ActivateApp() override { ++*activations; }
};

class AppActivationReportTest : public QuarnTest::WorldTest {
protected:
    void TearDown() override {
        Game::ActivationReporter::SetCurrent(nullptr);
        WorldTest::TearDown();
    }
    int inits = 0;
    int activations = 0;
};

TEST_F(AppActivationReportTest, ReportsOnWakeAndOnEveryReturnFromTheBackgroundOnly) {
    Game::ActivationReporter::SetCurrent(std::make_unique<CountingReporter>(&inits, &activations));
    Engine::GameObject::Create("Report")->AddComponent<Game::AppActivationReport>();
    EXPECT_EQ(inits, 1) << "set up on first use, reporting when ready";
    EXPECT_EQ(activations, 1);
    Engine::Runtime::SendApplicationPause(true);
    EXPECT_EQ(activations, 1) << "going to the background reports nothing";
    Engine::Runtime::SendApplicationPause(false);
    EXPECT_EQ(activations, 2);
    EXPECT_EQ(inits, 1);
}

TEST_F(AppActivationReportTest, TheShippedReporterOnlyLogs) {
    Engine::GameObject::Create("Report")->AddComponent<Game::AppActivationReport>();
    EXPECT_TRUE(log.Contains("App activation reported (log only)"));
}

} // namespace
