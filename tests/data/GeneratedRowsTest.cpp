// The generated worlds' rows go into the tables as made, without a round trip through text; their
// text form, which the layout tool reads, must say the same.
#include "data/worlds/GeneratedRows.h"

#include "data/DataTableTestSupport.h"
#include "data/rows/DRBuild.h"
#include "data/rows/DRDrop.h"
#include "data/rows/DRHole.h"
#include "data/rows/DRPlatform.h"
#include "data/rows/DRWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using namespace Game;

namespace {

auto Fields(const DRWorld& r) {
    return std::make_tuple(r.PlatformId(), r.TradeValue());
}
auto Fields(const DRPlatform& r) {
    return std::make_tuple(r.ItemID(), r.ItemCount());
}
auto Fields(const DRBuild& r) {
    return std::make_tuple(r.ItemID(), r.ItemCount(), r.UnlockLevel());
}
auto Fields(const DRHole& r) {
    return std::make_tuple(r.Res(), r.Hp(), r.Exp(), r.RebornTime(), r.DropItem(), r.CompleteDropItem(),
                           r.FirstDrop());
}
auto Fields(const DRDrop& r) {
    return std::make_tuple(r.DropItem());
}

// The table `name` made directly equals the same table read from the text form, row by row.
template <class Row> void ExpectSameRows(const Framework::DataTableComponent& made, const std::string& name) {
    Framework::DataTableComponent read;
    std::string error;
    ASSERT_TRUE(QuarnTest::LoadText<Row>(read, GeneratedRows::TableText(name), &error))
        << name << ": " << error;
    const auto& expected = read.GetDataTable<Row>()->GetAllDataRows();
    const auto& actual = made.GetDataTable<Row>()->GetAllDataRows();
    ASSERT_EQ(actual.size(), expected.size()) << name;
    EXPECT_GT(actual.size(), 0u) << name;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i]->Id(), expected[i]->Id()) << name << " row " << i;
        EXPECT_TRUE(Fields(*actual[i]) == Fields(*expected[i])) << name << " row " << expected[i]->Id();
    }
}

} // namespace

TEST(GeneratedRowsTest, TheRowsMadeInCodeEqualTheirTextForm) {
    Framework::DataTableComponent made;
    made.CreateDataTable<DRWorld>();
    made.CreateDataTable<DRPlatform>();
    made.CreateDataTable<DRBuild>();
    made.CreateDataTable<DRHole>();
    made.CreateDataTable<DRDrop>();
    std::string error;
    ASSERT_TRUE(GeneratedRows::AddTo(made, error)) << error;
    ExpectSameRows<DRWorld>(made, "World");
    ExpectSameRows<DRPlatform>(made, "Platform");
    ExpectSameRows<DRBuild>(made, "Build");
    ExpectSameRows<DRHole>(made, "Hole");
    ExpectSameRows<DRDrop>(made, "Drop");
    EXPECT_EQ(GeneratedRows::TableText("Upgrade"), "");
}

TEST(GeneratedRowsTest, ARowMadeInCodeIsCheckedAsARowReadFromText) {
    EXPECT_THROW(DRWorld::Make(3, 1, std::vector<int>{0, 1}), Framework::DataRowError);
    EXPECT_THROW(DRHole::Make(3, std::string("HoleBig"), 10, -1, 20, DropList{}, DropList{}, DropList{}),
                 std::invalid_argument);
    const auto row = DRWorld::Make(3, 2, std::vector<int>{6, 1});
    EXPECT_EQ(row->Id(), 3);
    EXPECT_EQ(row->PlatformId(), 2);
    EXPECT_EQ(row->TradeValue(), (std::vector<int>{6, 1}));
}

TEST(GeneratedRowsTest, ATableMissingOrHoldingAGeneratedIdTakesNoneOfTheRows) {
    Framework::DataTableComponent tables;
    std::string error;
    EXPECT_FALSE(GeneratedRows::AddTo(tables, error));
    EXPECT_NE(error.find("World table is not loaded"), std::string::npos) << error;
    tables.CreateDataTable<DRWorld>();
    ASSERT_TRUE(QuarnTest::LoadText<DRWorld>(tables, "\t4\tWorld 4\t1\t6,1\n"));
    EXPECT_FALSE(GeneratedRows::AddTo(tables, error));
    EXPECT_NE(error.find("id 4 is already in the table"), std::string::npos) << error;
    EXPECT_EQ(tables.GetDataTable<DRWorld>()->Count(), 1u);
}
