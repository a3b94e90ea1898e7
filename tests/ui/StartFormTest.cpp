#include "FormsFixture.h"

#include "data/lookups/ExpDataExtension.h"
#include "data/rows/DRExp.h"
#include "data/user/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameServices.h"
#include "game/characters/InputJoystick.h"
#include "kernel/events/IEventDispatcher.h"
#include "ui/MoneyLabelDecorate.h"
#include "ui/StartForm.h"
#include "ui/UI.h"
#include "ui/UIExtension.h"

#include <filesystem>

using Game::StartForm;
using Game::UserData;

namespace {

// The shipped start form over level starts [0, 10, 30].
class StartFormTest : public QuarnTest::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        CopyShippedUI();
        auto* exp = Framework::GameEntry::DataTable->CreateDataTable<Game::DRExp>();
        ASSERT_TRUE(exp->ParseText("\t1\t\t10\n\t2\t\t20\n\t3\t\t30\n", nullptr, nullptr));
        Game::ExpDataExtension::OnInit(*Framework::GameEntry::DataTable);
        UserData::ResetInstance();
        Step(); // the group helpers wake
    }
    void TearDown() override {
        Engine::Screen::SetSimulatedInsets(0, 0, 0, 0);
        FormsTest::TearDown(); // the form lets go of the user data's variables first
        UserData::ResetInstance();
    }
    StartForm* Open() {
        Game::UI::Init();
        EXPECT_TRUE(Game::UIExtension::OpenUIForm(*ui, Game::UIFormId::StartForm).has_value());
        StepUntilLoaded();
        return dynamic_cast<StartForm*>(Game::UIExtension::GetUIForm(*ui, Game::UIFormId::StartForm, "Main"));
    }
    static std::string Shown(const Engine::Ref<Engine::Text>& label) { return label.Get()->GetText(); }
};

TEST_F(StartFormTest, TopBarShowsTheSavedProgress) {
    UserData::Instance().Gold.SetValue(12345);
    UserData::Instance().Sand.SetValue(999);
    UserData::Instance().World.SetValue(2);
    StartForm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->GoTopGroup.Get(), nullptr);
    ASSERT_NE(form->ImgExpProgressBar.Get(), nullptr);
    EXPECT_EQ(form->GetTransform()->Find("BackgroundMask"), nullptr);
    EXPECT_EQ(Shown(form->GoldLabel), "12.35K");
    EXPECT_EQ(Shown(form->SandLabel), "999");
    EXPECT_EQ(Shown(form->WorldLabel), "WORLD 2");
    UserData::Instance().World.SetValue(3);
    EXPECT_EQ(Shown(form->WorldLabel), "WORLD 3");
}

TEST_F(StartFormTest, ExperienceBarFollowsTheLevel) {
    StartForm* form = Open();
    ASSERT_NE(form, nullptr);
    struct Case {
        int exp;
        const char* level;
        float fill;
        const char* label;
    };
    for (const Case& c :
         {Case{0, "1", 0, "0/10"}, Case{15, "2", 0.25f, "5/20"}, Case{29, "2", 0.95f, "19/20"},
          Case{30, "3", 1, "20/20"}, Case{400, "3", 1, "20/20"}}) {
        SCOPED_TRACE(c.exp);
        UserData::Instance().Exp.SetValue(c.exp);
        EXPECT_EQ(Shown(form->LevelLabel), c.level);
        EXPECT_FLOAT_EQ(form->ImgExpProgressBar.Get()->GetFillAmount(), c.fill);
        EXPECT_EQ(Shown(form->ExpLabel), c.label);
    }
}

TEST_F(StartFormTest, JoystickEventsShowAndHideTheStick) {
    StartForm* form = Open();
    ASSERT_NE(form, nullptr);
    Quarn::InputJoystick* joystick = form->Joystick.Get();
    ASSERT_NE(joystick, nullptr);
    Quarn::GameServices::Dispatcher().DispatchEvent(StartForm::JOYSTICK_HIDE);
    EXPECT_FALSE(joystick->IsActived());
    EXPECT_FALSE(joystick->joystickRoot.Get()->GetGameObject()->IsActiveSelf());
    Quarn::GameServices::Dispatcher().DispatchEvent(StartForm::JOYSTICK_SHOW);
    EXPECT_TRUE(joystick->IsActived());

    Engine::GameObject::Destroy(form->GetGameObject());
    Step();
    EXPECT_FALSE(Quarn::GameServices::Dispatcher().HasListener(StartForm::JOYSTICK_SHOW));
    EXPECT_FALSE(UserData::Instance().Gold.HasListener(Kernel::Event::CHANGE));
    EXPECT_FALSE(UserData::Instance().Exp.HasListener(Kernel::Event::CHANGE));
}

TEST_F(StartFormTest, TopBarAndGearStayInsideTheSafeAreaAsItChanges) {
    StartForm* form = Open();
    ASSERT_NE(form, nullptr);
    auto* bar = dynamic_cast<Engine::RectTransform*>(form->GoTopGroup.Get()->GetTransform());
    auto* gear = dynamic_cast<Engine::RectTransform*>(form->GetTransform()->Find(StartForm::PATH_SETTINGS));
    ASSERT_TRUE(bar && gear);
    const Engine::Vector2 barAt = bar->GetAnchoredPosition();
    const Engine::Vector2 barSize = bar->GetSizeDelta();
    const Engine::Vector2 gearAt = gear->GetAnchoredPosition();

    // Pixels on the 540-wide screen, two UI units each: a notch on top, rounded corners at the
    // sides and the home bar below, as the page learns of them after the form opened.
    Engine::Screen::SetSimulatedInsets(30, 20, 100, 40);
    Step();
    EXPECT_EQ(bar->GetAnchoredPosition(), barAt + Engine::Vector2(10, -200))
        << "down, and between the corners";
    EXPECT_EQ(bar->GetSizeDelta(), barSize - Engine::Vector2(100, 0)) << "the bar spans the width: shortened";
    EXPECT_EQ(gear->GetAnchoredPosition(), gearAt + Engine::Vector2(-40, -200))
        << "held top right: down and in";
    EXPECT_EQ(gear->GetSizeDelta(), Engine::Vector2(108, 108));

    Engine::Screen::SetSimulatedInsets(0, 0, 0, 0);
    Step();
    EXPECT_EQ(bar->GetAnchoredPosition(), barAt);
    EXPECT_EQ(bar->GetSizeDelta(), barSize);
    EXPECT_EQ(gear->GetAnchoredPosition(), gearAt);
}

TEST_F(StartFormTest, MoneyBumpsQuickenInABurstAndCalmDown) {
    StartForm* form = Open();
    ASSERT_NE(form, nullptr);
    Game::MoneyLabelDecorate* gold = form->GetGoldDecorate();
    std::vector<float> times;
    for (int i = 1; i <= 5; ++i) {
        UserData::Instance().Gold.SetValue(i * 1000);
        times.push_back(gold->GetLastBumpTime());
        Step(5); // 0.083 s between changes
    }
    const std::vector<float> expected = {0.15f, 0.148f, 0.146f, 0.144f, 0.142f};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(times[i], expected[i], 1e-6f) << i;
    }
    Step(31); // over half a second of calm
    EXPECT_EQ(gold->GetComboCount(), 0);
    UserData::Instance().Gold.SetValue(12345);
    EXPECT_NEAR(gold->GetLastBumpTime(), 0.15f, 1e-6f);
}

TEST_F(StartFormTest, MoneyLabelShowsTheNewAmountAtTheTopOfTheBump) {
    UserData::Instance().Gold.SetValue(500);
    StartForm* form = Open();
    ASSERT_NE(form, nullptr);
    Engine::Transform* label = form->GoldLabel.Get()->GetTransform();
    UserData::Instance().Gold.SetValue(12345);
    Step(4, 0.025f); // 0.1 s: on the way up
    EXPECT_EQ(Shown(form->GoldLabel), "500");
    EXPECT_GT(label->GetLocalScale().x, 1.05f);
    Step(3, 0.025f); // past 0.15 s: at the top
    EXPECT_EQ(Shown(form->GoldLabel), "12.35K");
    Step(8, 0.025f); // past 0.3 s: back down
    EXPECT_FLOAT_EQ(label->GetLocalScale().x, 1);

    // A change cutting a bump short restarts from the normal scale.
    UserData::Instance().Gold.SetValue(20000);
    Step(2, 0.025f);
    UserData::Instance().Gold.SetValue(30000);
    EXPECT_FLOAT_EQ(label->GetLocalScale().x, 1);
    Step(20, 0.025f);
    EXPECT_EQ(Shown(form->GoldLabel), "30K");
}

} // namespace
