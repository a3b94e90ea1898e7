// The alert form and the treasure form from their shipped templates: captions, one answer per
// opening, and the treasure model taken from its pool, filmed on the Rtt layer and given back once.
#include "FormsFixture.h"

#include "data/DataTableTestSupport.h"
#include "data/rows/DRItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LayerMask.h"
#include "game/FormRequest.h"
#include "game/controller/QuarnEvent.h"
#include "kernel/events/EventDispatcher.h"
#include "kernel/pool/ScenePoolManager.h"
#include "ui/AlertForm.h"
#include "ui/BackKey.h"
#include "ui/GameEventForms.h"
#include "ui/TreasureGotForm.h"
#include "ui/UIExtension.h"

#include <filesystem>

using Game::AlertForm;
using Game::TreasureGotForm;
using Game::UIExtension;
using Game::UIFormId;

namespace {

class TravelFormsTest : public QuarnTest::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        // The templates name the shipped sprites.
        const std::filesystem::path shipped = std::filesystem::path(QUARN_SOURCE_DIR) / "assets" / "Game";
        std::filesystem::create_directories(assets.Path() / "Game" / "Textures");
        std::filesystem::create_directories(assets.Path() / "Game" / "UI");
        std::filesystem::copy(shipped / "UI" / "Sprites", assets.Path() / "Game" / "UI" / "Sprites",
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy(shipped / "Textures" / "Sparkle.png", assets.Path() / "Game" / "Textures");
        WriteForm("AlertForm", ReadShipped("UI/UIForms/AlertForm.prefab"));
        WriteForm("TreasureGotForm", ReadShipped("UI/UIForms/TreasureGotForm.prefab"));
        ASSERT_TRUE(QuarnTest::LoadText<Game::DRItem>(*Framework::GameEntry::DataTable,
                                                      QuarnTest::ReadShippedTable("Item")));
    }
    void TearDown() override {
        Kernel::ScenePoolManager::DestroyInstance();
        FormsTest::TearDown();
    }
    AlertForm* OpenAlert(const AlertForm::AlertInfo& info) {
        EXPECT_TRUE(UIExtension::OpenUIForm(*ui, UIFormId::AlertForm, &info).has_value());
        StepUntilLoaded();
        return dynamic_cast<AlertForm*>(UIExtension::GetUIForm(*ui, UIFormId::AlertForm));
    }
    TreasureGotForm* OpenTreasure(int itemId) {
        EXPECT_TRUE(TreasureGotForm::Open(*ui, itemId).has_value());
        StepUntilLoaded();
        return dynamic_cast<TreasureGotForm*>(UIExtension::GetUIForm(*ui, UIFormId::TreasureGot));
    }
};

TEST_F(TravelFormsTest, AnAlertWithOnlyAQuestionShowsYesAndNo) {
    AlertForm::AlertInfo info;
    info.Content = "Do you want to go to World 2";
    AlertForm* form = OpenAlert(info);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->InfoLabel->GetText(), "Do you want to go to World 2");
    EXPECT_EQ(form->YesLabel->GetText(), "Yes");
    EXPECT_EQ(form->NoLabel->GetText(), "No");
    form->NoHandle(); // no action set: it just closes
    StepUntilLoaded(30);
    EXPECT_FALSE(UIExtension::HasUIForm(*ui, UIFormId::AlertForm));
}

TEST_F(TravelFormsTest, EachButtonRunsItsOwnActionOnceAndTheFormFadesOut) {
    using Handle = void (AlertForm::*)();
    struct Case {
        Handle handle;
        const char* ran;
    };
    for (const Case& c : {Case{&AlertForm::YesHandle, "yes"}, Case{&AlertForm::NoHandle, "no"},
                          Case{&AlertForm::CloseHandle, "close"}}) {
        std::vector<std::string> ran;
        AlertForm::AlertInfo info;
        info.Content = "?";
        info.YesAction = [&ran] { ran.push_back("yes"); };
        info.NoAction = [&ran] { ran.push_back("no"); };
        info.CloseAction = [&ran] { ran.push_back("close"); };
        AlertForm* form = OpenAlert(info);
        ASSERT_NE(form, nullptr);
        (form->*c.handle)();
        Step(2);
        // Taps during the fade-out, on any button: nothing more runs (a boat is boarded once).
        form->YesHandle();
        form->CloseHandle();
        EXPECT_EQ(ran, std::vector<std::string>{c.ran});
        StepUntilLoaded(30);
        EXPECT_FALSE(UIExtension::HasUIForm(*ui, UIFormId::AlertForm)) << c.ran;
    }
}

TEST_F(TravelFormsTest, TheTreasureFormFilmsItsModelAndGivesItBackOnceEachOpening) {
    Engine::GameObject* cup = Engine::GameObject::Create("Prize_cup");
    Engine::GameObject::Create("Bowl", cup->GetTransform());
    cup->SetActive(false);
    Kernel::ScenePoolManager::Instance()->Register("Prize_cup", cup);
    Kernel::ScenePool* pool = Kernel::ScenePoolManager::Instance()->GetPool("Prize_cup");
    const int rtt = Engine::LayerMask::NameToLayer("Rtt");
    for (int opening = 0; opening < 2; ++opening) {
        TreasureGotForm* form = OpenTreasure(10);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->NameLabel->GetText(), "Golden Cup");
        EXPECT_EQ(form->DescLabel->GetText(), "An old prize cup, still shining under the sand.");
        Engine::GameObject* model = form->GetTreasure();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetTransform()->GetParent(), form->GoContent->GetTransform());
        EXPECT_EQ(model->GetLayer(), rtt);
        EXPECT_EQ(model->GetTransform()->GetChild(0)->GetGameObject()->GetLayer(), rtt);
        EXPECT_EQ(model->GetTransform()->GetLocalPosition(), Engine::Vector3(0.0f));
        EXPECT_EQ(pool->Used(), 1);
        ASSERT_NE(form->RttCamera.Get(), nullptr);
        EXPECT_EQ(form->RttCamera->cullingMask, Engine::LayerMask::Bit(rtt));
        EXPECT_TRUE(form->RttCamera->targetTexture);
        EXPECT_EQ(form->ModelView->GetMainTexture(), form->RttCamera->targetTexture);

        form->CloseHandle();
        form->CloseHandle(); // a second tap during the fade-out
        EXPECT_EQ(pool->Used(), 0);
        EXPECT_EQ(pool->FreeCount(), 1) << "returned once";
        EXPECT_EQ(model->GetLayer(), Engine::LayerMask::DEFAULT);
        StepUntilLoaded(30);
        EXPECT_FALSE(UIExtension::HasUIForm(*ui, UIFormId::TreasureGot));
    }
}

TEST_F(TravelFormsTest, OnlyTreasuresOpenTheTreasureForm) {
    EXPECT_FALSE(TreasureGotForm::Open(*ui, 1).has_value());   // gold
    EXPECT_FALSE(TreasureGotForm::Open(*ui, 101).has_value()); // a power-up
}

// The game asks for forms through its events only: the question a script raises is answered
// with whether a form came up, and a collected treasure (not gold) opens the treasure form.
TEST_F(TravelFormsTest, TheGamesEventsOpenTheFormsTheyAskFor) {
    Kernel::EventDispatcher game;
    Game::GameEventForms::Listen(game);
    Game::GameEventForms::Listen(game); // listening twice opens nothing twice

    AlertForm::AlertInfo info;
    info.Content = "Sail?";
    Quarn::FormRequest ask{UIFormId::AlertForm, &info};
    game.DispatchEvent(Quarn::QuarnEvent::OPEN_FORM, &ask);
    EXPECT_TRUE(ask.Opened);
    StepUntilLoaded();
    auto* alert = dynamic_cast<AlertForm*>(UIExtension::GetUIForm(*ui, UIFormId::AlertForm));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->GetAlertInfo(), &info);

    Quarn::FormRequest again{UIFormId::AlertForm, &info};
    game.DispatchEvent(Quarn::QuarnEvent::OPEN_FORM, &again);
    EXPECT_FALSE(again.Opened) << "one alert at a time: the asker must not wait for a second";

    game.DispatchEvent(Quarn::QuarnEvent::TREASURE_GOT, 1); // gold
    game.DispatchEvent(Quarn::QuarnEvent::TREASURE_GOT, 10);
    StepUntilLoaded();
    EXPECT_TRUE(UIExtension::HasUIForm(*ui, UIFormId::TreasureGot));
}

} // namespace

TEST_F(TravelFormsTest, EscapeAnswersTheFormOnTopAsItsCloseButtonAndOtherwiseOpensTheSettings) {
    WriteForm("SettingsForm", ReadShipped("UI/UIForms/SettingsForm.prefab"));
    std::vector<std::string> ran;
    AlertForm::AlertInfo info;
    info.Content = "?";
    info.YesAction = [&ran] { ran.push_back("yes"); };
    info.CloseAction = [&ran] { ran.push_back("close"); };
    ASSERT_NE(OpenAlert(info), nullptr);
    Game::BackKey::Press(*ui);
    StepUntilLoaded(30);
    EXPECT_EQ(ran, std::vector<std::string>{"close"});
    EXPECT_FALSE(UIExtension::HasUIForm(*ui, UIFormId::AlertForm));
    EXPECT_FALSE(UIExtension::HasUIForm(*ui, UIFormId::Settings)) << "one press, one answer";

    Game::BackKey::Press(*ui);
    StepUntilLoaded();
    EXPECT_TRUE(UIExtension::HasUIForm(*ui, UIFormId::Settings));
    Game::BackKey::Press(*ui);
    StepUntilLoaded(30);
    EXPECT_FALSE(UIExtension::HasUIForm(*ui, UIFormId::Settings));
}
