#include "FormsFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kernel/save/SaveVariableInt.h"
#include "ui/GuiForm.h"
#include "ui/Loading.h"
#include "ui/UI.h"
#include "ui/UIExtension.h"

using Game::GuiForm;
using Game::UIExtension;
using Game::UIFormId;

namespace {

// A plain form: a RectTransform root with a GuiForm, its canvas at sorting order 5 and a
// nested canvas two above it.
std::string FormJson(float maskAlpha) {
    return R"({"name": "Form", "transform": {"type": "RectTransform"},
        "components": [{"type": "Canvas", "fields": {"sortingOrder": 5}},
                       {"type": "GuiForm", "fields": {"maskAlpha": )" +
           std::to_string(maskAlpha) + R"(}}],
        "children": [{"name": "Nested", "transform": {"type": "RectTransform"},
                      "components": [{"type": "Canvas", "fields": {"sortingOrder": 7}}]},
                     {"name": "Panel", "transform": {"type": "RectTransform"}}]})";
}

class GuiFormTest : public QuarnTest::FormsTest {
protected:
    // Opens the alert form (group "Popup") and waits for its template.
    GuiForm* OpenAlert(float maskAlpha = 0.7f) {
        WriteForm("AlertForm", FormJson(maskAlpha));
        EXPECT_TRUE(UIExtension::OpenUIForm(*ui, UIFormId::AlertForm).has_value());
        StepUntilLoaded();
        return UIExtension::GetUIForm(*ui, UIFormId::AlertForm);
    }
    static float Alpha(GuiForm* form) { return form->GetCanvasGroup()->GetAlpha(); }
};

TEST_F(GuiFormTest, OpensByNumberOnceWithMaskAndFadesIn) {
    WriteForm("AlertForm", FormJson(0.7f));
    ASSERT_TRUE(UIExtension::OpenUIForm(*ui, UIFormId::AlertForm).has_value());
    EXPECT_FALSE(UIExtension::OpenUIForm(*ui, UIFormId::AlertForm).has_value()) << "already loading";
    Step();
    GuiForm* form = UIExtension::GetUIForm(*ui, UIFormId::AlertForm);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(UIExtension::HasUIForm(*ui, UIFormId::AlertForm, "Popup"));
    EXPECT_FALSE(UIExtension::HasUIForm(*ui, UIFormId::AlertForm, "Main"));
    EXPECT_FALSE(UIExtension::HasUIForm(*ui, UIFormId::AlertForm, "NoSuchGroup"));
    EXPECT_FALSE(UIExtension::OpenUIForm(*ui, UIFormId::AlertForm).has_value()) << "already open";

    Engine::Transform* mask = form->GetTransform()->GetChild(0);
    ASSERT_EQ(mask->GetGameObject()->GetName(), "BackgroundMask");
    EXPECT_FLOAT_EQ(mask->GetGameObject()->GetComponent<Engine::Image>()->GetColor().a, 0.7f);
    auto* rect = static_cast<Engine::RectTransform*>(form->GetTransform());
    EXPECT_EQ(rect->GetAnchorMax(), Engine::Vector2(1, 1));
    EXPECT_EQ(rect->GetSizeDelta(), Engine::Vector2(0, 0));

    EXPECT_LT(Alpha(form), 0.2f);
    Step(9);
    EXPECT_GT(Alpha(form), 0.4f);
    EXPECT_LT(Alpha(form), 0.8f);
    Step(12);
    EXPECT_FLOAT_EQ(Alpha(form), 1.0f);
}

TEST_F(GuiFormTest, UnknownNumberWarnsAndOpensNothing) {
    EXPECT_FALSE(UIExtension::OpenUIForm(*ui, static_cast<UIFormId>(9)).has_value());
    EXPECT_TRUE(log.Contains("Can not load UI form '9' from data table."));
    EXPECT_FALSE(UIExtension::OpenUIForm(*ui, static_cast<UIFormId>(103)).has_value());
}

TEST_F(GuiFormTest, NegativeMaskAlphaAddsNoMask) {
    GuiForm* form = OpenAlert(-1);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetTransform()->Find("BackgroundMask"), nullptr);
}

TEST_F(GuiFormTest, CloseDuringFadeInFadesOutFromWhereItWas) {
    WriteForm("AlertForm", FormJson(0.7f));
    UIExtension::OpenUIForm(*ui, UIFormId::AlertForm);
    Step(7); // loaded in the first frame, then six frames of fade-in
    GuiForm* form = UIExtension::GetUIForm(*ui, UIFormId::AlertForm);
    ASSERT_NE(form, nullptr);
    const float reached = Alpha(form);
    ASSERT_GT(reached, 0.2f);
    ASSERT_LT(reached, 0.6f);

    UIExtension::CloseUIForm(*ui, UIFormId::AlertForm);
    float previous = Alpha(form);
    EXPECT_LE(previous, reached);
    for (int i = 0; i < 17; ++i) {
        Step();
        EXPECT_LE(Alpha(form), previous) << "frame " << i;
        previous = Alpha(form);
    }
    EXPECT_TRUE(UIExtension::HasUIForm(*ui, UIFormId::AlertForm));
    Step(3);
    EXPECT_FALSE(UIExtension::HasUIForm(*ui, UIFormId::AlertForm));
    EXPECT_EQ(ui->GetPooledCount("Assets/Game/UI/UIForms/AlertForm.prefab"), 1u);
}

TEST_F(GuiFormTest, CloseIgnoringFadeClosesAtOnce) {
    GuiForm* form = OpenAlert();
    ASSERT_NE(form, nullptr);
    form->Close(true);
    EXPECT_FALSE(UIExtension::HasUIForm(*ui, UIFormId::AlertForm));
}

TEST_F(GuiFormTest, NestedCanvasesKeepTheirOffsetWhenTheDepthChanges) {
    GuiForm* form = OpenAlert();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->OriginalDepth(), 5);
    form->OnDepthChanged(2, 3);
    EXPECT_EQ(form->Depth(), 20305);
    auto* nested = form->GetTransform()->Find("Nested")->GetGameObject()->GetComponent<Engine::Canvas>();
    EXPECT_EQ(nested->sortingOrder, 20307);
    form->OnDepthChanged(1, 0);
    EXPECT_EQ(form->Depth(), 10005);
    EXPECT_EQ(nested->sortingOrder, 10007);
}

TEST_F(GuiFormTest, GroupsSortTenThousandApart) {
    for (const auto& info : Game::UIRoot::GROUPS) {
        Engine::GameObject* group = ui->GetUIGroup(std::string(info.name))->GetGameObject();
        EXPECT_EQ(group->GetParent(), root);
        EXPECT_EQ(group->GetComponent<Engine::Canvas>()->sortingOrder, info.depth * 10000) << info.name;
    }
}

TEST_F(GuiFormTest, AutoRunSubscriptionsLastUntilTheFormIsDestroyed) {
    GuiForm* form = OpenAlert();
    ASSERT_NE(form, nullptr);
    Kernel::SaveVariableInt gold;
    int calls = 0;
    form->AddToDestroy(form->AutoRun(gold, Kernel::EventCallback([&calls](Kernel::Event*) { ++calls; })));
    gold.SetValue(1);
    form->Close(true);
    gold.SetValue(2);
    EXPECT_EQ(calls, 2) << "closing keeps the subscription";
    Engine::GameObject::Destroy(form->GetGameObject());
    Step();
    gold.SetValue(3);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(gold.HasListener(Kernel::Event::CHANGE));
}

TEST_F(GuiFormTest, FadeToAlphaWithALongFrameReachesTheTargetInTheFirstStep) {
    auto* group = Engine::GameObject::Create("Group")->AddComponent<Engine::CanvasGroup>();
    Game::UIStep fade = UIExtension::FadeToAlpha(group, 0.25f, 0.3f);
    EXPECT_FALSE(fade(0.5f));
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.25f);
    EXPECT_TRUE(fade(0.016f));
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.25f);
}

TEST_F(GuiFormTest, SafeAreaIsMeasuredInUIUnits) {
    Engine::Screen::SetResolution(1080, 2280, false);
    Engine::Screen::SetSimulatedInsets(44, 0, 90, 30);
    root->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
    Game::UI::Init();
    EXPECT_EQ(Game::UI::GetRoot(), root);
    EXPECT_FLOAT_EQ(Game::UI::GetSafeAreaXMin(), 88);
    EXPECT_FLOAT_EQ(Game::UI::GetSafeAreaYMin(), 60);
    EXPECT_FLOAT_EQ(Game::UI::GetSafeAreaXMax(), 2160);
    EXPECT_FLOAT_EQ(Game::UI::GetSafeAreaYMax(), (2280 - 90) * 2);
    EXPECT_FLOAT_EQ(Game::UI::GetTopInset(), 180);
    Engine::Screen::SetSimulatedInsets(0, 0, 0, 0);
    Engine::Screen::SetResolution(540, 1140, false);
}

// The loading mask, with frames of 1/100 s.
class LoadingTest : public QuarnTest::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        Step(); // the group helpers wake
        Game::Loading::Init();
    }
    void Frames(float seconds) { Step(static_cast<int>(seconds * 100 + 0.5f), 0.01f); }
    static float Alpha() { return Game::Loading::GetImage()->GetColor().a; }
    static bool Shown() { return Game::Loading::GetMask()->IsActiveSelf(); }
};

TEST_F(LoadingTest, MaskIsTheHiddenFirstChildOfTheLoadingGroup) {
    Engine::GameObject* mask = Game::Loading::GetMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->GetName(), "BackgroundMask");
    EXPECT_EQ(mask->GetParent(), ui->GetUIGroup("Loading")->GetGameObject());
    EXPECT_EQ(mask->GetTransform()->GetSiblingIndex(), 0);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(LoadingTest, HideDuringShowWaitsForTheFadeIn) {
    Game::Loading::Show();
    Game::Loading::Hide();
    EXPECT_TRUE(Game::Loading::WillHide());
    Frames(0.45f);
    EXPECT_TRUE(Shown());
    EXPECT_GT(Alpha(), 0.8f);
    Frames(0.06f);
    EXPECT_FLOAT_EQ(Alpha(), 1) << "the fade-in ends at 0.5 s";
    EXPECT_FALSE(Game::Loading::IsTweenShow());
    Frames(0.2f);
    EXPECT_TRUE(Shown());
    EXPECT_LT(Alpha(), 1);
    Frames(0.11f);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(LoadingTest, HideAfterShowImmediatelyFadesOutAtOnce) {
    Game::Loading::ShowImmediately();
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Game::Loading::Hide();
    EXPECT_FALSE(Game::Loading::WillHide());
    Frames(0.15f);
    EXPECT_GT(Alpha(), 0);
    EXPECT_LT(Alpha(), 1);
    Frames(0.16f);
    EXPECT_FALSE(Shown());
}

TEST_F(LoadingTest, ShowDuringTheFadeOutKeepsTheMask) {
    Game::Loading::ShowImmediately();
    Game::Loading::Hide();
    Frames(0.1f);
    Game::Loading::Show();
    Frames(0.4f);
    EXPECT_TRUE(Shown()) << "the cancelled fade-out must not hide the mask mid-load";
    Frames(0.3f);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

class UIInitTest : public QuarnTest::WorldTest {};

TEST_F(UIInitTest, NoGroupsIsAnError) {
    Framework::UIComponent* saved = Framework::GameEntry::UI;
    Framework::GameEntry::UI = nullptr;
    Game::UI::Init();
    Framework::GameEntry::UI = saved;
    EXPECT_TRUE(log.Contains("UI Group Count Is Zero"));
}

} // namespace
