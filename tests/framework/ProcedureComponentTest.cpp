#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "framework/procedure/ProcedureComponent.h"

#include <string>
#include <vector>

using namespace Framework;

namespace {

std::vector<std::string> g_ProcedureCalls;

class Second;

class First : public ProcedureBase {
public:
    void OnInit() override { g_ProcedureCalls.push_back("First.Init"); }
    void OnEnter() override { g_ProcedureCalls.push_back("First.Enter"); }
    void OnUpdate(float, float) override {
        g_ProcedureCalls.push_back("First.Update");
        GetProcedureComponent()->SetData<std::string>("NextSceneName", "Game");
        ChangeProcedure("Second");
    }
    void OnLeave(bool shutdown) override {
        g_ProcedureCalls.push_back(shutdown ? "First.Shutdown" : "First.Leave");
    }
};

class Second : public ProcedureBase {
public:
    void OnInit() override { g_ProcedureCalls.push_back("Second.Init"); }
    void OnEnter() override { g_ProcedureCalls.push_back("Second.Enter"); }
    void OnUpdate(float, float) override { g_ProcedureCalls.push_back("Second.Update"); }
    void OnLeave(bool shutdown) override {
        g_ProcedureCalls.push_back(shutdown ? "Second.Shutdown" : "Second.Leave");
    }
};

class ProcedureComponentTest : public QuarnTest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        g_ProcedureCalls.clear();
    }
};

TEST_F(ProcedureComponentTest, WalksTheChainAndPassesValues) {
    auto* machine = Engine::GameObject::Create("Procedure")->AddComponent<ProcedureComponent>();
    machine->AddProcedure<First>("First");
    machine->AddProcedure<Second>("Second");
    machine->StartProcedure<First>();
    EXPECT_TRUE(machine->IsCurrent<First>());
    Step(2);
    EXPECT_TRUE(machine->IsCurrent<Second>());
    EXPECT_EQ(machine->GetCurrentProcedureName(), "Second");
    EXPECT_EQ(machine->GetData<std::string>("NextSceneName"), "Game");
    EXPECT_FALSE(machine->GetData<int>("NextSceneName").has_value()) << "typed get of another type";
    EXPECT_FALSE(machine->GetData<std::string>("Missing").has_value());
    Engine::Runtime::Reset();
    const std::vector<std::string> expected = {"First.Init",    "Second.Init",    "First.Enter",
                                               "First.Update",  "First.Leave",    "Second.Enter",
                                               "Second.Update", "Second.Shutdown"};
    EXPECT_EQ(g_ProcedureCalls, expected);
}

TEST_F(ProcedureComponentTest, UnknownProcedureIsAnErrorAndChangesNothing) {
    auto* machine = Engine::GameObject::Create("Procedure")->AddComponent<ProcedureComponent>();
    machine->AddProcedure<First>("First");
    machine->StartProcedure<Second>();
    EXPECT_EQ(machine->GetCurrentProcedureName(), "");
    EXPECT_EQ(machine->GetCurrentProcedure(), nullptr);
    EXPECT_TRUE(log.ContainsPart("not registered"));
}

} // namespace
