#include "FormsFixture.h"

#include "data/lookups/UpgradeExtension.h"
#include "data/rows/DRUpgrade.h"
#include "data/user/UserData.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameContext.h"
#include "game/controller/QuarnEvent.h"
#include "kernel/events/EventDispatcher.h"
#include "kernel/scroll/VerticalScrollList.h"
#include "kernel/utils/TextUtils.h"
#include "ui/CustomImage.h"
#include "ui/GuiForm.h"
#include "ui/ImageLoader.h"
#include "ui/UI.h"
#include "ui/UIExtension.h"
#include "ui/UpgradeForm.h"
#include "ui/UpgradeListItem.h"

#include <filesystem>
#include <vector>

using Game::UpgradeForm;
using Game::UpgradeListItem;
using Game::UserData;

namespace {

// Counts the "UPGRADE" events and their types.
struct UpgradeLog {
    std::vector<int32_t> types;
    void OnUpgrade(Kernel::Event* e) { types.push_back(std::any_cast<int32_t>(e->Data())); }
};

// The shipped upgrade form over the shipped upgrade table.
class UpgradeFormTest : public QuarnTest::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        CopyShippedUI();
        auto* upgrades = Framework::GameEntry::DataTable->CreateDataTable<Game::DRUpgrade>();
        std::string error;
        ASSERT_TRUE(upgrades->ParseText(ReadShipped("DataTables/Upgrade.txt"), nullptr, &error)) << error;
        Game::UpgradeExtension::OnInit(*Framework::GameEntry::DataTable);
        UserData::ResetInstance();
        // The forms reach the game's events through the context handed to them.
        context.Events = &dispatcher;
        Game::GuiForm::HandContextToForms(*ui, context);
        dispatcher.AddListener(Quarn::QuarnEvent::UPGRADE,
                               Kernel::EventCallback::Bind(&events, &UpgradeLog::OnUpgrade));
        Step();
    }
    void TearDown() override {
        dispatcher.RemoveListener(Quarn::QuarnEvent::UPGRADE,
                                  Kernel::EventCallback::Bind(&events, &UpgradeLog::OnUpgrade));
        FormsTest::TearDown();
        UserData::ResetInstance();
    }
    UpgradeForm* Open() {
        Game::UI::Init();
        EXPECT_TRUE(Game::UIExtension::OpenUIForm(*ui, Game::UIFormId::Upgrade).has_value());
        StepUntilLoaded();
        return dynamic_cast<UpgradeForm*>(
            Game::UIExtension::GetUIForm(*ui, Game::UIFormId::Upgrade, "Popup"));
    }
    // The row showing `type`, or null.
    static UpgradeListItem* Row(UpgradeForm* form, int type) {
        Kernel::VerticalScrollList* list = form->GetList();
        for (int i = 0; list && i < list->ItemCount(); ++i) {
            if (Kernel::ScrollListItem* item = list->GetShowingItem(i)) {
                auto* row = item->GetComponent<UpgradeListItem>();
                if (row && row->type == type) {
                    return row;
                }
            }
        }
        return nullptr;
    }
    static std::string Shown(const Engine::Ref<Engine::Text>& label) { return label.Get()->GetText(); }
    static void Tap(UpgradeListItem* row) { row->UpgradeButton.Get()->onClick.Invoke(); }

    UpgradeLog events;
    Kernel::EventDispatcher dispatcher;
    Quarn::GameContext context;
};

TEST_F(UpgradeFormTest, ListsTheUpgradesOnOfferWithLevelValuesAndPrice) {
    UserData::Instance().Gold.SetValue(25);
    UpgradeForm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->GetList(), nullptr);
    EXPECT_EQ(form->GetList()->ItemCount(), 7);
    EXPECT_EQ(Shown(form->GoldLabel), "25");
    EXPECT_NE(form->GetTransform()->Find("BackgroundMask"), nullptr);

    UpgradeListItem* dig = Row(form, 1);
    ASSERT_NE(dig, nullptr);
    EXPECT_EQ(Shown(dig->NameLabel), "Dig Power");
    EXPECT_EQ(Shown(dig->LevelLabel), "Lv1");
    EXPECT_EQ(Shown(dig->PrevValueLabel), "1");
    EXPECT_EQ(Shown(dig->NextValueLabel), "2");
    EXPECT_EQ(Shown(dig->UpgradePriceLabel), "20");
    EXPECT_TRUE(dig->Arrow.Get()->IsActiveSelf());
    EXPECT_FALSE(dig->IsBtnGray()); // 25 gold pays 20
    EXPECT_EQ(dig->Icon.Get()->GetURL(), "Assets/Game/UI/UpgradeIcon/1.png");
    // The icon arrives and is cut as a 100x100 sprite.
    ASSERT_NE(dig->Icon.Get()->GetImage()->GetSprite(), nullptr);
    EXPECT_EQ(dig->Icon.Get()->GetImage()->GetRectTransform()->GetSize(), Engine::Vector2(100, 100));

    UpgradeListItem* range = Row(form, 2);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(Shown(range->PrevValueLabel), "2");
    EXPECT_EQ(Shown(range->NextValueLabel), "2.4");
    UpgradeListItem* storage = Row(form, 6);
    ASSERT_NE(storage, nullptr);
    EXPECT_TRUE(storage->IsBtnGray()); // 40 for 25 gold
    EXPECT_FALSE(storage->UpgradeButton.Get()->interactable);
    EXPECT_TRUE(
        storage->UpgradeButton.Get()->GetComponent<Game::CustomImage>()->GetMaterialForRendering().IsGray());
    EXPECT_FALSE(
        dig->UpgradeButton.Get()->GetComponent<Game::CustomImage>()->GetMaterialForRendering().IsGray());

    // Gold falling under a price greys that row at once; rising gives it its colour back.
    UserData::Instance().Gold.SetValue(19);
    EXPECT_TRUE(dig->IsBtnGray());
    UserData::Instance().Gold.SetValue(60);
    EXPECT_FALSE(dig->IsBtnGray());
    EXPECT_FALSE(storage->IsBtnGray());
}

TEST_F(UpgradeFormTest, BuyingTakesTheGoldRaisesTheLevelAndTellsTheGame) {
    UserData::Instance().Gold.SetValue(20);
    UpgradeForm* form = Open();
    ASSERT_NE(form, nullptr);
    UpgradeListItem* dig = Row(form, 1);
    ASSERT_NE(dig, nullptr);
    Tap(dig);
    EXPECT_EQ(UserData::Instance().Gold.Value(), 0); // exactly the price
    EXPECT_EQ(UserData::Instance().GetUpgradeLevel(1), 2);
    EXPECT_EQ(events.types, std::vector<int32_t>{1});
    EXPECT_EQ(Shown(dig->LevelLabel), "Lv2");
    EXPECT_EQ(Shown(dig->PrevValueLabel), "2");
    EXPECT_EQ(Shown(dig->NextValueLabel), "3");
    EXPECT_EQ(Shown(dig->UpgradePriceLabel), "30");
    EXPECT_TRUE(dig->IsBtnGray());
    Step(20); // the pop settles back
    EXPECT_FLOAT_EQ(dig->LevelLabel.Get()->GetTransform()->GetLocalScale().x, 1);

    // Short of gold: a tap does nothing.
    Tap(dig);
    EXPECT_EQ(UserData::Instance().GetUpgradeLevel(1), 2);
    EXPECT_EQ(UserData::Instance().Gold.Value(), 0);
    EXPECT_EQ(events.types.size(), 1u);
}

TEST_F(UpgradeFormTest, ASecondTapBeforeTheRefreshBuysNothing) {
    UserData::Instance().Gold.SetValue(1000);
    UpgradeForm* form = Open();
    ASSERT_NE(form, nullptr);
    UpgradeListItem* dig = Row(form, 1);
    ASSERT_NE(dig, nullptr);
    // Two taps in one frame: one purchase.
    Tap(dig);
    Tap(dig);
    EXPECT_EQ(UserData::Instance().GetUpgradeLevel(1), 2);
    EXPECT_EQ(UserData::Instance().Gold.Value(), 980);
    EXPECT_EQ(dig->GetPurchaseCount(), 1);
    // The next frame's tap is a new order, at the new price.
    Step();
    Tap(dig);
    EXPECT_EQ(UserData::Instance().GetUpgradeLevel(1), 3);
    EXPECT_EQ(UserData::Instance().Gold.Value(), 950);

    // A row that missed a change of level (bought elsewhere) charges the level the player
    // really has, never the stale one twice.
    Step();
    UserData::Instance().UpgradeLevel.Set(1, 5); // the row still says Lv3
    Tap(dig);
    EXPECT_EQ(UserData::Instance().GetUpgradeLevel(1), 6);
    EXPECT_EQ(UserData::Instance().Gold.Value(), 950 - 130);
    // And gold never goes below zero, whatever the row last showed.
    Step();
    UserData::Instance().Gold.SetValue(100);
    dig->SetBtnGray(false);
    dig->price = 0;
    Tap(dig); // level 6 costs 210
    EXPECT_EQ(UserData::Instance().Gold.Value(), 100);
    EXPECT_EQ(UserData::Instance().GetUpgradeLevel(1), 6);
}

TEST_F(UpgradeFormTest, TheHighestLevelShowsMaxAndAGreyButton) {
    UserData::Instance().Gold.SetValue(100000);
    UserData::Instance().UpgradeLevel.Set(1, 9);
    UpgradeForm* form = Open();
    ASSERT_NE(form, nullptr);
    UpgradeListItem* dig = Row(form, 1);
    ASSERT_NE(dig, nullptr);
    Tap(dig);
    EXPECT_EQ(UserData::Instance().GetUpgradeLevel(1), 10);
    EXPECT_TRUE(dig->hasMaxLevel);
    EXPECT_EQ(Shown(dig->LevelLabel), "Lv10");
    EXPECT_EQ(Shown(dig->PrevValueLabel), "20");
    EXPECT_EQ(Shown(dig->NextValueLabel), "");
    EXPECT_EQ(Shown(dig->UpgradePriceLabel), "Max");
    EXPECT_FLOAT_EQ(dig->UpgradePriceLabel.Get()->GetTransform()->GetLocalPosition().x, -30);
    EXPECT_FALSE(dig->Arrow.Get()->IsActiveSelf());
    EXPECT_FALSE(dig->GoldIcon.Get()->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(dig->IsBtnGray());
    const int gold = UserData::Instance().Gold.Value();
    Step();
    Tap(dig);
    EXPECT_EQ(UserData::Instance().Gold.Value(), gold);
    EXPECT_EQ(UserData::Instance().GetUpgradeLevel(1), 10);
    // Gold changes leave a finished row grey.
    UserData::Instance().Gold.SetValue(gold + 1);
    EXPECT_TRUE(dig->IsBtnGray());
}

TEST_F(UpgradeFormTest, ThePriceSitsCentredWithItsGoldIcon) {
    UserData::Instance().Gold.SetValue(10);
    UpgradeForm* form = Open();
    ASSERT_NE(form, nullptr);
    UpgradeListItem* dig = Row(form, 1);
    ASSERT_NE(dig, nullptr);
    Engine::Text* price = dig->UpgradePriceLabel.Get();
    const float w = Kernel::TextUtils::GetTextWidth(price, "20");
    const float iconW = dig->GoldIcon.Get()->GetRect().width;
    const float iconX = iconW * 0.5f + (220 - (iconW + w + 10)) * 0.5f - 110 - 10;
    EXPECT_FLOAT_EQ(dig->GoldIcon.Get()->GetLocalPosition().x, iconX);
    EXPECT_FLOAT_EQ(price->GetTransform()->GetLocalPosition().x, iconX + iconW * 0.5f + 10);
}

TEST_F(UpgradeFormTest, TheCloseButtonFadesTheFormOut) {
    UpgradeForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->CloseBtn.Get()->onClick.Invoke();
    EXPECT_TRUE(Game::UIExtension::HasUIForm(*ui, Game::UIFormId::Upgrade));
    Step(30);
    EXPECT_FALSE(Game::UIExtension::HasUIForm(*ui, Game::UIFormId::Upgrade));
    // Opened again, it lists the rows afresh.
    UpgradeForm* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(Row(again, 1), nullptr);
}

TEST_F(UpgradeFormTest, AnOpenFormAtRestAddsNoAllocationsToAFrame) {
    Step();
    const uint64_t before = Engine::AllocationCounter::GetLastFrame();
    UpgradeForm* form = Open();
    ASSERT_NE(form, nullptr);
    Step(40); // the fade-in and the rows' one deferred refresh
    for (int i = 0; i < 3; ++i) {
        Step();
        EXPECT_EQ(Engine::AllocationCounter::GetLastFrame(), before) << "frame " << i;
    }
}

TEST_F(UpgradeFormTest, OnlyTheLatestIconRequestIsShown) {
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>("Icon");
    object->AddComponent<Engine::Image>();
    auto* loader = object->AddComponent<Game::ImageLoader>();
    loader->SetURL("Assets/Game/UI/UpgradeIcon/1.png");
    loader->SetURL("Assets/Game/UI/UpgradeIcon/2.png");
    StepUntilLoaded();
    ASSERT_NE(loader->GetImage()->GetSprite(), nullptr);
    EXPECT_EQ(loader->GetImage()->GetSprite()->name, "Assets/Game/UI/UpgradeIcon/2.png");
    // A failed load keeps what is shown and says why.
    loader->SetURL("Assets/Game/UI/UpgradeIcon/99.png");
    StepUntilLoaded();
    EXPECT_EQ(loader->GetImage()->GetSprite()->name, "Assets/Game/UI/UpgradeIcon/2.png");
    EXPECT_TRUE(log.ContainsPart("99.png"));
}

} // namespace
