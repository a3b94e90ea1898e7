#include "FrameworkFixture.h"

#include "engine/core/GameObject.h"
#include "framework/assets/ComponentRegistry.h"
#include "framework/ui/UIComponent.h"

#include <string>
#include <vector>

using namespace Framework;

namespace {

std::vector<std::string> g_FormCalls;

// Records every hook as "<title> <hook>".
class TestForm : public Engine::ComponentT<TestForm, UIFormLogic> {
public:
    std::string title;
    std::vector<int> depths;
    void OnInit(const void*) override { Note("Init"); }
    void OnOpen(const void*) override { Note("Open"); }
    void OnClose(bool shutdown, const void*) override { Note(shutdown ? "Shutdown" : "Close"); }
    void OnRecycle() override { Note("Recycle"); }
    void OnPause() override { Note("Pause"); }
    void OnResume() override { Note("Resume"); }
    void OnCover() override { Note("Cover"); }
    void OnReveal() override { Note("Reveal"); }
    void OnRefocus(const void*) override { Note("Refocus"); }
    void OnDepthChanged(int groupDepth, int depthInGroup) override {
        // Packs both depths into one number: group depth 2 at position 0 gives 200, group depth 0
        // at position 2 gives 2. The two parts stay apart while a group holds fewer than 100
        // forms.
        depths.push_back(groupDepth * 100 + depthInGroup);
    }

private:
    void Note(const char* hook) { g_FormCalls.push_back(title + " " + hook); }
};

std::string FormAsset(const std::string& name) {
    return "Assets/Game/UI/UIForms/" + name + ".prefab";
}

class UIComponentTest : public QuarnTest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        g_FormCalls.clear();
        GameEntry::Components->Register<TestForm>("TestForm").Field("title", &TestForm::title);
        for (const char* name : {"Start", "Alert", "Upgrade"}) {
            const std::string n = name;
            assets.Write("Game/UI/UIForms/" + n + ".prefab",
                         "{\"name\": \"" + n +
                             "\", \"components\": [{\"type\": \"TestForm\", "
                             "\"fields\": {\"title\": \"" +
                             n + "\"}}]}");
        }
        assets.Write("Game/UI/UIForms/Bare.prefab", R"({"name": "Bare"})");
        ui = GameEntry::UI;
        ui->AddUIGroup("Default", 0);
        ui->AddUIGroup("Loading", 2);
    }
    TestForm* Logic(int serialId) { return static_cast<TestForm*>(ui->GetUIForm(serialId)->GetLogic()); }
    UIComponent* ui = nullptr;
};

TEST_F(UIComponentTest, StackPausesCoversAndReusesClosedInstances) {
    ui->SetFormMadeHandler(
        [](UIFormLogic& form) { g_FormCalls.push_back(static_cast<TestForm&>(form).title + " Made"); });
    const int start = ui->OpenUIForm(FormAsset("Start"), "Default");
    EXPECT_TRUE(ui->IsLoadingUIForm(start));
    Step();
    ASSERT_TRUE(ui->HasUIForm(start));
    const int alert = ui->OpenUIForm(FormAsset("Alert"), "Default", 50, true);
    Step();
    const int upgrade = ui->OpenUIForm(FormAsset("Upgrade"), "Default", 50, false);
    Step();
    EXPECT_EQ(ui->GetUIForm(upgrade)->GetDepthInUIGroup(), 2);
    EXPECT_EQ(Logic(start)->depths.back(), 0);
    ui->CloseUIForm(alert);
    ui->CloseUIForm(upgrade);
    EXPECT_EQ(ui->GetPooledCount(FormAsset("Alert")), 1u);
    const std::vector<std::string> expected = {
        "Start Made",    "Start Init",      "Start Open", // made, then initialised
        "Alert Made",    "Alert Init",      "Alert Open",
        "Start Cover",   "Start Pause", // the alert pauses what it covers
        "Upgrade Made",  "Upgrade Init",    "Upgrade Open",
        "Alert Cover",                                      // the upgrade form only covers
        "Alert Close",   "Alert Recycle",   "Start Resume", // the upgrade form does not pause
        "Upgrade Close", "Upgrade Recycle", "Start Reveal",
    };
    EXPECT_EQ(g_FormCalls, expected);

    g_FormCalls.clear();
    const int again = ui->OpenUIForm(FormAsset("Alert"), "Loading");
    Step();
    EXPECT_NE(again, alert) << "every open gets a new serial id";
    EXPECT_EQ(ui->GetPooledCount(FormAsset("Alert")), 0u);
    EXPECT_EQ(g_FormCalls, (std::vector<std::string>{"Alert Open"}))
        << "a reused instance is not made or initialised again";
    EXPECT_EQ(Logic(again)->depths.back(), 200) << "group depth 2, bottom of its group";
    EXPECT_EQ(ui->GetUIForm(FormAsset("Alert"))->GetUIGroup()->GetName(), "Loading");
}

TEST_F(UIComponentTest, RefocusAndCloseWhileLoadingAndErrors) {
    const int a = ui->OpenUIForm(FormAsset("Start"), "Default");
    const int b = ui->OpenUIForm(FormAsset("Upgrade"), "Default");
    const int cancelled = ui->OpenUIForm(FormAsset("Alert"), "Default");
    ui->CloseUIForm(cancelled);
    Step();
    EXPECT_FALSE(ui->HasUIForm(cancelled));
    EXPECT_EQ(ui->GetUIGroup("Default")->GetCurrentUIForm()->GetSerialId(), b);
    g_FormCalls.clear();
    ui->RefocusUIForm(ui->GetUIForm(a));
    EXPECT_EQ(ui->GetUIGroup("Default")->GetCurrentUIForm()->GetSerialId(), a);
    EXPECT_EQ(g_FormCalls, (std::vector<std::string>{"Start Refocus", "Start Reveal", "Upgrade Cover"}));

    EXPECT_EQ(ui->OpenUIForm(FormAsset("Start"), "Nowhere"), 0);
    EXPECT_TRUE(log.Contains("UI group 'Nowhere' is not exist."));
    std::string failure;
    ui->OpenUIFormFailure.Subscribe([&](const OpenUIFormFailureEventArgs& e) { failure = e.ErrorMessage; });
    ui->OpenUIForm(FormAsset("Bare"), "Default");
    Step();
    EXPECT_NE(failure.find("has no form logic"), std::string::npos) << failure;
    ui->OpenUIForm(FormAsset("Missing"), "Default");
    Step();
    EXPECT_NE(failure.find("not found"), std::string::npos) << failure;
    ui->CloseUIForm(999);
    EXPECT_TRUE(log.Contains("Can not find UI form '999'."));
    EXPECT_FALSE(ui->AddUIGroup("Default"));
}

} // namespace
