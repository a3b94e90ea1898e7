#include "DataTableTestSupport.h"

#include "data/lookups/ExpDataExtension.h"
#include "data/lookups/ItemId.h"
#include "data/lookups/UpgradeExtension.h"
#include "data/lookups/UpgradeType.h"
#include "data/rows/DRBuild.h"
#include "data/rows/DRDrop.h"
#include "data/rows/DREntity.h"
#include "data/rows/DRExp.h"
#include "data/rows/DRHole.h"
#include "data/rows/DRItem.h"
#include "data/rows/DRPlatform.h"
#include "data/rows/DRUIForm.h"
#include "data/rows/DRUpgrade.h"
#include "data/rows/DRWorld.h"
#include "data/settings/GlobalSetting.h"
#include "data/tables/DataError.h"
#include "support/TestWorld.h"

#include <set>

using namespace Game;
using Framework::DataTableComponent;

namespace {

class LookupsTest : public QuarnTest::WorldTest {
protected:
    DataTableComponent tables;
};

} // namespace

TEST_F(LookupsTest, LevelsFromExperience) {
    // Each row gives the experience needed to leave its level, so the starts are running sums:
    // level 2 at 10 and level 3 at 10 + 20 = 30. The 30 of the last row leads nowhere, as 10000
    // still gives level 3. Negative experience counts as level 1.
    ASSERT_TRUE(QuarnTest::LoadText<DRExp>(tables, "\t1\t\t10\n\t2\t\t20\n\t3\t\t30\n"));
    ExpDataExtension::OnInit(tables);
    EXPECT_EQ(ExpDataExtension::GetMaxLevel(), 3);
    const std::pair<int, int> cases[] = {{0, 1},  {9, 1},  {10, 2},    {29, 2},
                                         {30, 3}, {-5, 1}, {10000, 3}, {INT32_MAX, 3}};
    for (const auto& [exp, level] : cases) {
        EXPECT_EQ(ExpDataExtension::GetLevel(exp), level) << exp;
    }
    EXPECT_EQ(ExpDataExtension::GetLevelExp(1), 0);
    EXPECT_EQ(ExpDataExtension::GetLevelExp(2), 10);
    EXPECT_EQ(ExpDataExtension::GetLevelExp(3), 30);
    // The bar of the top level asks for the level after it: the last start, not a crash.
    EXPECT_EQ(ExpDataExtension::GetLevelExp(4), 30);
    EXPECT_EQ(ExpDataExtension::GetLevelExp(0), 0);
}

TEST_F(LookupsTest, ZeroExperienceLevelIsSkippedForTheHigherOne) {
    // Level 2 needs 0, so levels 2 and 3 both start at 10 and the higher one is given.
    ASSERT_TRUE(QuarnTest::LoadText<DRExp>(tables, "\t1\t\t10\n\t2\t\t0\n\t3\t\t5\n"));
    ExpDataExtension::OnInit(tables);
    EXPECT_EQ(ExpDataExtension::GetLevel(10), 3);
    EXPECT_EQ(ExpDataExtension::GetLevel(9), 1);
}

TEST_F(LookupsTest, UpgradeRowsByTypeAndLevel) {
    // The columns after the remark are name, level, type, value and cost, while GetItem takes the
    // type first and the level second. Type 5 has its levels out of order and no level 2, so its
    // maximum must be the largest level found, 3, not the number of rows or the last row's level.
    ASSERT_TRUE(QuarnTest::LoadText<DRUpgrade>(tables, "\t1\t\tA\t1\t1\t1\t10\n"
                                                       "\t2\t\tA\t2\t1\t2\t20\n"
                                                       "\t3\t\tA-dup\t2\t1\t9\t99\n"
                                                       "\t4\t\tB\t3\t5\t2.5\t0\n"
                                                       "\t5\t\tB\t1\t5\t3.5\t0\n"));
    UpgradeExtension::OnInit(tables);
    EXPECT_EQ(UpgradeExtension::GetItem(1, 2)->Name(), "A") << "the first row in file order wins";
    EXPECT_EQ(UpgradeExtension::GetItem(1, 2)->Id(), 2);
    EXPECT_EQ(UpgradeExtension::GetMaxLevel(1), 2);
    EXPECT_EQ(UpgradeExtension::GetMaxLevel(5), 3);
    EXPECT_EQ(UpgradeExtension::GetMaxLevel(7), 0);
    EXPECT_EQ(UpgradeExtension::GetItem(7, 1), nullptr);
    EXPECT_THROW(UpgradeExtension::RequireItem(7, 1), DataError);
}

TEST(GlobalSettingTest, InstanceIsTheNewestComponentAndDefaultsWithout) {
    EXPECT_EQ(GlobalSetting::Instance(), nullptr);
    EXPECT_EQ(GlobalSetting::Current().OpenWorld, 2);
    EXPECT_FLOAT_EQ(GlobalSetting::Current().DigDistanceSqr, 3.0f);
    {
        // The component makes itself the instance on construction and withdraws when the block
        // ends. OpenWorld is moved off its default of 2, so the 1 read below can only come from
        // this object.
        GlobalSetting setting;
        setting.OpenWorld = 1;
        EXPECT_EQ(GlobalSetting::Instance(), &setting);
        EXPECT_EQ(GlobalSetting::Current().OpenWorld, 1);
    }
    EXPECT_EQ(GlobalSetting::Instance(), nullptr);
}

// What the game's code relies on in the shipped tables.
class ShippedTablesTest : public LookupsTest {
protected:
    void SetUp() override {
        LookupsTest::SetUp();
        Load<DRWorld>("World");
        Load<DRPlatform>("Platform");
        Load<DRBuild>("Build");
        Load<DRHole>("Hole");
        Load<DRItem>("Item");
        Load<DRDrop>("Drop");
        Load<DRUpgrade>("Upgrade");
        Load<DRExp>("Exp");
        Load<DREntity>("Entity");
        Load<DRUIForm>("UIForm");
    }
    // ASSERT_TRUE returns from Load alone, so SetUp goes on to the other tables; googletest then
    // skips the test body because of the fatal failure.
    template <class T> void Load(const std::string& name) {
        std::string error;
        ASSERT_TRUE(QuarnTest::LoadText<T>(tables, QuarnTest::ReadShippedTable(name), &error)) << error;
    }
    template <class T> const std::vector<const T*>& Rows() {
        return tables.GetDataTable<T>()->GetAllDataRows();
    }
};

TEST_F(ShippedTablesTest, UpgradesCoverEveryTypeWithRisingCosts) {
    UpgradeExtension::OnInit(tables);
    for (int type = UpgradeType::FIRST; type <= UpgradeType::LAST; ++type) {
        const int max = UpgradeExtension::GetMaxLevel(type);
        EXPECT_GE(max, 8) << type;
        // Starting at 0 forces the first cost to be positive, while the -1 below lets the first
        // value be 0.
        int lastCost = 0;
        float lastValue = -1;
        for (int level = 1; level <= max; ++level) {
            const DRUpgrade* row = UpgradeExtension::GetItem(type, level);
            ASSERT_NE(row, nullptr) << type << " " << level;
            EXPECT_GE(row->Value(), lastValue) << type << " " << level;
            lastValue = row->Value();
            // A row's cost is the price of the level after it, so the top row has none to check.
            // Costs must rise strictly; values may stay the same.
            if (level < max) {
                EXPECT_GT(row->Cost(), lastCost) << type << " " << level;
                lastCost = row->Cost();
            }
        }
    }
}

TEST_F(ShippedTablesTest, EveryDroppableItemHasAnEntityAndLevelsAreAboutTwenty) {
    std::set<int> dropped;
    auto collect = [&](const DropList& list) {
        for (const ItemDrop& entry : list) {
            dropped.insert(entry.itemId);
        }
    };
    for (const DRHole* hole : Rows<DRHole>()) {
        collect(hole->DropItem());
        collect(hole->CompleteDropItem());
        collect(hole->FirstDrop());
    }
    for (const DRDrop* drop : Rows<DRDrop>()) {
        collect(drop->DropItem());
    }
    for (int powerUp : {ItemId::GOLD_SHOVEL, ItemId::SILVER_SHOVEL, ItemId::COIN_BAG}) {
        dropped.insert(powerUp);
    }
    const auto* entities = tables.GetDataTable<DREntity>();
    for (int id : dropped) {
        EXPECT_TRUE(entities->HasDataRow(id)) << id;
        if (ItemId::IsTreasure(id)) {
            EXPECT_TRUE(tables.GetDataTable<DRItem>()->HasDataRow(id)) << id;
        }
    }
    EXPECT_EQ(entities->GetDataRow(ItemId::SAND)->AssetName(), "DropSand");
    for (const DRWorld* world : Rows<DRWorld>()) {
        EXPECT_GE(world->TradeValue().size(), 2u);
    }
    for (int form = 1; form <= 4; ++form) {
        EXPECT_TRUE(tables.GetDataTable<DRUIForm>()->HasDataRow(form)) << form;
    }
    ExpDataExtension::OnInit(tables);
    EXPECT_GE(ExpDataExtension::GetMaxLevel(), 18);
    EXPECT_LE(ExpDataExtension::GetMaxLevel(), 25);
}

// The cheapest platform of world 1 is paid for by a minute of digging small sand holes at the
// starting dig power (about one stroke a second).
TEST_F(ShippedTablesTest, FirstPlatformIsAffordableWithinAMinute) {
    const DRHole* hole = tables.GetDataTable<DRHole>()->GetDataRow(1);
    UpgradeExtension::OnInit(tables);
    const float atk = UpgradeExtension::GetItem(UpgradeType::ATK, 1)->Value();
    int sandPerHole = 0;
    for (const auto* list : {&hole->DropItem(), &hole->CompleteDropItem()}) {
        for (const auto& entry : *list) {
            if (entry.itemId == ItemId::SAND) {
                sandPerHole += entry.count;
            }
        }
    }
    const float secondsPerHole = hole->Hp() / atk + 3.0f; // strokes plus walking to the next hole
    const float sandPerMinute = 60.0f / secondsPerHole * sandPerHole;
    const DRPlatform* first = tables.GetDataTable<DRPlatform>()->GetDataRow(1);
    EXPECT_EQ(first->ItemID(), ItemId::SAND);
    EXPECT_LE(first->ItemCount(), sandPerMinute);
}
