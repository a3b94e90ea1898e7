#include "DataTableTestSupport.h"

#include "data/rows/DRHole.h"
#include "data/rows/DRPlatform.h"
#include "data/rows/DRUIForm.h"
#include "data/rows/DRUpgrade.h"
#include "data/rows/DRWorld.h"
#include "data/tables/DataRowTypes.h"
#include "data/tables/DataTableComponentExtension.h"
#include "data/tables/DataTableConverter.h"
#include "data/tables/DataTableExtension.h"
#include "data/tables/DataTableUtils.h"
#include "framework/datatable/BinaryReader.h"
#include "framework/datatable/BinaryWriter.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

using namespace Game;
using Framework::BinaryReader;
using Framework::BinaryReadError;
using Framework::DataTableComponent;
using QuarnTest::Bytes;

namespace {

class DataTableTest : public QuarnTest::WorldTest {
protected:
    DataTableComponent tables;
};

} // namespace

TEST_F(DataTableTest, TextRowSkipsRemarkAndTrimsQuotes) {
    // Splitting at tabs gives an empty field 0, the id 7 in field 1 and the remark in field 2.
    // ItemID is therefore field 3, which loses its quotes before the number is parsed, and
    // ItemCount is field 4. The field after it has no column and is ignored.
    ASSERT_TRUE(QuarnTest::LoadText<DRPlatform>(tables, "\t7\ta remark\t\"12\"\t3\textra\n"));
    const DRPlatform* row = tables.GetDataTable<DRPlatform>()->GetDataRow(7);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ItemID(), 12);
    EXPECT_EQ(row->ItemCount(), 3);
}

TEST_F(DataTableTest, LineEndingsEmptyLinesAndCommentsGiveTheSameRows) {
    // The line that starts with # and the blank lines give no rows. The CR text has no terminator
    // after its last row, so the end of the text must close a row too.
    const std::string lf = "#\tId\t#\tItemID\tItemCount\n\t1\ta\t2\t30\n\n\t2\tb\t1\t5\n";
    const std::string crlf = "#\tId\t#\tItemID\tItemCount\r\n\t1\ta\t2\t30\r\n\r\n\r\n\t2\tb\t1\t5\r\n";
    const std::string cr = "\t1\ta\t2\t30\r\t2\tb\t1\t5";
    for (const auto& text : {lf, crlf, cr}) {
        // LoadText reuses a component's unnamed table, so a fresh component keeps the ids 1 and 2
        // of each text apart.
        DataTableComponent t;
        ASSERT_TRUE(QuarnTest::LoadText<DRPlatform>(t, text));
        const auto& rows = t.GetDataTable<DRPlatform>()->GetAllDataRows();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0]->Id(), 1);
        EXPECT_EQ(rows[0]->ItemCount(), 30);
        EXPECT_EQ(rows[1]->Id(), 2);
        EXPECT_EQ(rows[1]->ItemCount(), 5);
    }
}

TEST(DataTableUtilsTest, ListColumns) {
    using V2 = std::vector<std::vector<int>>;
    // Empty text means no groups at all, not one group with an empty number in it.
    EXPECT_EQ(DataTableUtils::ParseIntArray2("", '|', ','), V2{});
    EXPECT_EQ(DataTableUtils::ParseIntArray2("1,20|2,5", '|', ','), (V2{{1, 20}, {2, 5}}));
    EXPECT_EQ(DataTableUtils::ParseIntArray2("5", ';', ';'), (V2{{5}}));
    EXPECT_EQ(DataTableUtils::ParseIntArray(""), std::vector<int>{});
    EXPECT_EQ(DataTableUtils::ParseIntArray("-3,+4,10"), (std::vector<int>{-3, 4, 10}));
    EXPECT_EQ(DataTableUtils::ParseIntArray("1;2", ';'), (std::vector<int>{1, 2}));
    EXPECT_EQ(DataTableUtils::ParseFloatArray("0.5,2"), (std::vector<float>{0.5f, 2.0f}));
    EXPECT_EQ(DataTableUtils::ParseVector3("1,2.5,-3"), Engine::Vector3(1, 2.5f, -3));
    EXPECT_EQ(DataTableUtils::ParseColor32("255,0,128,7"), (Color32{255, 0, 128, 7}));
    const Engine::Quaternion q = DataTableUtils::ParseQuaternion("0.1,0.2,0.3,0.9");
    EXPECT_FLOAT_EQ(q.x, 0.1f);
    EXPECT_FLOAT_EQ(q.w, 0.9f);
    EXPECT_TRUE(DataTableUtils::ParseBool("TRUE"));
    EXPECT_FALSE(DataTableUtils::ParseBool("False"));
    // The whole text has to be one 32-bit number. Nothing at all, a fraction, a trailing letter, a
    // leading space and a value above 2147483647 each throw, instead of giving the part that could
    // be read.
    for (const char* bad : {"", "1.5", "12a", " 1", "99999999999"}) {
        EXPECT_THROW(DataTableUtils::ParseInt(bad), std::invalid_argument) << bad;
    }
    EXPECT_THROW(DataTableUtils::ParseBool("yes"), std::invalid_argument);
    // The comma promises a second number in the first group, and the empty text before the bar
    // isn't one.
    EXPECT_THROW(DataTableUtils::ParseIntArray2("1,|2", '|', ','), std::invalid_argument);
    EXPECT_THROW(DataTableUtils::ParseColor32("256,0,0,0"), std::invalid_argument);
    EXPECT_THROW(DataTableUtils::ParseVector2("1,2,3"), std::invalid_argument);
}

TEST(BinaryReaderTest, SevenBitIntegers) {
    struct Case {
        std::vector<uint8_t> bytes;
        int32_t value;
    };
    // Each byte carries seven bits, lowest group first, and its top bit says that another byte
    // follows, so 0x80 0x01 is 0 + (1 << 7) = 128. Four bytes fill bits 0 to 27 and the fifth
    // supplies bits 28 to 31: 0x07 leaves the sign bit clear for INT32_MAX, 0x0F sets it for -1,
    // and 0x08 alone gives INT32_MIN.
    const Case cases[] = {
        {{0x00}, 0},
        {{0x7F}, 127},
        {{0x80, 0x01}, 128},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x07}, INT32_MAX},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, -1},
        {{0x80, 0x80, 0x80, 0x80, 0x08}, INT32_MIN},
    };
    for (const auto& c : cases) {
        BinaryReader r(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(r.Read7BitEncodedInt32(), c.value);
        EXPECT_EQ(r.Remaining(), 0u);
        Framework::BinaryWriter w;
        w.Write7BitEncodedInt32(c.value);
        EXPECT_EQ(w.Bytes(), c.bytes) << c.value;
    }
    // Five bytes already cover 32 bits, so a fifth byte that still asks for another is an error,
    // whatever follows it.
    const std::vector<uint8_t> tooLong = {0x80, 0x80, 0x80, 0x80, 0x80, 0x01};
    BinaryReader r1(tooLong.data(), tooLong.size());
    EXPECT_THROW(r1.Read7BitEncodedInt32(), BinaryReadError);
    const std::vector<uint8_t> cut = {0x80, 0x80};
    BinaryReader r2(cut.data(), cut.size());
    EXPECT_THROW(r2.Read7BitEncodedInt32(), BinaryReadError);
}

TEST(BinaryReaderTest, ListsUseFourByteCountsAndValues) {
    Framework::BinaryWriter w;
    w.WriteInt32(3);
    for (int v : {1, 100000, -7}) {
        w.WriteInt32(v);
    }
    // One count and three values at four bytes each make 16; lists don't use the seven-bit form.
    EXPECT_EQ(w.Bytes().size(), 16u);
    BinaryReader r(w.Bytes().data(), w.Bytes().size());
    EXPECT_EQ(DataTableUtils::ParseIntArray(r), (std::vector<int>{1, 100000, -7}));
    // A count larger than the bytes left is refused before anything is allocated.
    Framework::BinaryWriter huge;
    huge.WriteInt32(0x7FFFFFFF);
    BinaryReader r2(huge.Bytes().data(), huge.Bytes().size());
    EXPECT_THROW(DataTableUtils::ParseIntArray2(r2), BinaryReadError);
}

TEST_F(DataTableTest, BadRowFailsTheLoadNamingTableLineAndColumn) {
    std::string failure;
    int failures = 0;
    // The handler holds references to these locals while tables, a fixture member, outlives them,
    // so parsing must stay inside the test body.
    tables.SubscribeLoadFailure([&](const Framework::LoadDataTableFailureEventArgs& e) {
        failure = e.ErrorMessage;
        ++failures;
    });
    auto* table = tables.CreateDataTable<DRHole>();
    const std::string text =
        "#\theader\n\t1\tok\tHoleSmall\t5\t1\t10\t2,3\t\t\n\n\t2\tbad\tHoleBig\tlots\t1\t10\t\t\t\n";
    EXPECT_FALSE(tables.ParseData(table, "Assets/Game/DataTables/Hole.txt", Bytes(text), nullptr));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(failure, "Data table DRHole, line 4 column 4: 'lots' is not a 32-bit integer");
    // The row with id 1 was valid and came first, so zero shows that a load keeps all its rows or
    // none.
    EXPECT_EQ(table->Count(), 0u) << "a failed load keeps no rows";

    // The fields end with 5 in column 4, so column 5 is the first one missing.
    EXPECT_FALSE(tables.ParseData(table, "Hole.txt", Bytes("\t1\tshort\tHoleSmall\t5\n"), nullptr));
    EXPECT_THAT(failure, testing::HasSubstr("line 1 column 5: missing column"));
    EXPECT_FALSE(tables.ParseData(table, "Hole.txt",
                                  Bytes("\t1\ta\tH\t1\t1\t1\t\t\t\n\t1\tb\tH\t1\t1\t1\t\t\t\n"), nullptr));
    EXPECT_THAT(failure, testing::HasSubstr("line 2 column 1: id 1 repeats line 1"));
    EXPECT_FALSE(tables.ParseData(tables.CreateDataTable<DRUIForm>(), "UIForm.txt",
                                  Bytes("\t1\tx\tStartForm\tMain\tmaybe\tfalse\n"), nullptr));
    EXPECT_THAT(failure, testing::HasSubstr("DRUIForm, line 1 column 5: 'maybe' is not true or false"));
}

TEST_F(DataTableTest, AWorldWithoutAPositiveTradeSandIsRefused) {
    std::string failure;
    tables.SubscribeLoadFailure([&](const auto& e) { failure = e.ErrorMessage; });
    auto* table = tables.CreateDataTable<DRWorld>();
    // TradeValue is column 4. The first case puts a valid row in front, to show that the reported
    // line is the bad row's and that the good row isn't kept either.
    const std::pair<const char*, const char*> bad[] = {
        {"\t1\tok\t1\t10,1\n\t2\tfree\t2\t0,1\n",
         "Data table DRWorld, line 2 column 4: TradeValue[0] (sand per trade) must be positive, not 0"},
        {"\t1\tneg\t1\t-3,1\n", "line 1 column 4: TradeValue[0] (sand per trade) must be positive, not -3"},
        {"\t1\tone\t1\t10\n", "line 1 column 4: TradeValue needs two numbers"},
    };
    for (const auto& [text, message] : bad) {
        EXPECT_FALSE(tables.ParseData(table, "World.txt", Bytes(text), nullptr)) << text;
        EXPECT_THAT(failure, testing::HasSubstr(message));
        EXPECT_EQ(table->Count(), 0u);
    }
    // The binary form is checked the same way.
    std::vector<uint8_t> binary;
    std::string error;
    // The converter gets the column list and lets 0,1 through as a list of numbers, so the refusal
    // has to come from decoding the row.
    ASSERT_TRUE(DataTableConverter::TextToBinary("\t2\tfree\t2\t0,1\n", DRWorld::COLUMNS, &binary, &error));
    EXPECT_FALSE(tables.ParseData(table, "World.bytes", binary, nullptr));
    // Binary data has no lines, so the message counts rows from 1 but keeps the column number of
    // the text form.
    EXPECT_THAT(failure, testing::HasSubstr("row 1"));
    EXPECT_THAT(failure, testing::HasSubstr("column 4: TradeValue[0]"));
    EXPECT_TRUE(tables.ParseData(table, "World.txt", Bytes("\t1\tok\t1\t10,1\n"), nullptr));
}

TEST_F(DataTableTest, BinaryRowsThatEndEarlyFail) {
    std::vector<uint8_t> binary;
    std::string error;
    ASSERT_TRUE(DataTableConverter::TextToBinary("\t3\tx\tHoleSmall\t5\t1\t10\t2,3\t1,1|2,2\t\n",
                                                 DRHole::COLUMNS, &binary, &error));
    auto* table = tables.CreateDataTable<DRHole>();
    std::string message;
    tables.SubscribeLoadFailure([&](const auto& e) { message = e.ErrorMessage; });
    for (size_t cut = 1; cut < binary.size(); ++cut) {
        std::vector<uint8_t> part(binary.begin(), binary.begin() + static_cast<long>(cut));
        EXPECT_FALSE(tables.ParseData(table, "Hole.bytes", part, nullptr)) << cut;
    }
    EXPECT_THAT(message, testing::HasSubstr("row 1"));
    // Row length says more than the row holds: the row's own reads run out.
    std::vector<uint8_t> shortRow = {0x02, 0x03, 0x00};
    EXPECT_FALSE(tables.ParseData(table, "Hole.bytes", shortRow, nullptr));
    ASSERT_TRUE(tables.ParseData(table, "Hole.bytes", binary, nullptr));
    const DRHole* row = table->GetDataRow(3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Res(), "HoleSmall");
    EXPECT_EQ(row->CompleteDropItem(), (DropList{{1, 1}, {2, 2}}));
    EXPECT_TRUE(row->FirstDrop().empty());
}

// A reward so big that one step could overflow a counter is refused, and so is a drop entry
// that is not an item id and a count (rather than left out of the hole's drops), in text and
// binary form.
TEST_F(DataTableTest, CountsThatCouldOverflowAndDropEntriesThatAreNotPairsAreRefused) {
    std::string failure;
    tables.SubscribeLoadFailure([&](const auto& e) { failure = e.ErrorMessage; });
    auto* table = tables.CreateDataTable<DRHole>();
    constexpr const char* OUTSIDE = "is outside 0 ... 1000000000";
    struct Case {
        const char* text;
        const char* textMessage;
        const char* binaryMessage;
    };
    const Case cases[] = {
        {"\t1\tx\tH\t5\t2147483647\t10\t\t\t\n", "column 5: count 2147483647 is outside", OUTSIDE},
        {"\t1\tx\tH\t5\t-1\t10\t\t\t\n", "column 5: count -1 is outside", OUTSIDE},
        {"\t1\tx\tH\t5\t1\t10\t2,2000000000\t\t\n", "column 7: count 2000000000", OUTSIDE},
        {"\t1\tx\tH\t5\t1\t10\t\t\t11,1000000001\n", "column 9: count 1000000001", OUTSIDE},
        {"\t1\tx\tH\t5\t1\t10\t2,6|1\t\t\n", "column 7: drop entry 2 holds 1 number(s)",
         "drop entry 2 holds 1"},
        {"\t1\tx\tH\t5\t1\t10\t\t1,1,1\t\n", "column 8: drop entry 1 holds 3 number(s)",
         "drop entry 1 holds 3"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(tables.ParseData(table, "Hole.txt", Bytes(c.text), nullptr));
        EXPECT_THAT(failure, testing::HasSubstr(c.textMessage)) << c.text;
        std::vector<uint8_t> binary;
        std::string error;
        ASSERT_TRUE(DataTableConverter::TextToBinary(c.text, DRHole::COLUMNS, &binary, &error)) << error;
        failure.clear();
        EXPECT_FALSE(tables.ParseData(table, "Hole.bytes", binary, nullptr));
        EXPECT_THAT(failure, testing::HasSubstr(c.binaryMessage)) << c.text;
    }
    EXPECT_TRUE(tables.ParseData(table, "Hole.txt", Bytes("\t1\tx\tH\t5\t1000000000\t10\t2,1000000000\t\t\n"),
                                 nullptr));
}

// Every shipped table decodes in text form, and its binary form decodes to the same rows.
TEST_F(DataTableTest, ShippedTablesLoadInTextAndBinaryForms) {
    for (const auto& info : DataRowTypes::All()) {
        // Cutting the prefix off the class name leaves the name of the table's file, so
        // Game.DRHole is read from Hole.txt.
        const std::string name(info.className.substr(DataTableExtension::DataRowClassPrefixName.size()));
        const std::string text = QuarnTest::ReadShippedTable(name);
        // ReadShippedTable gives an empty string when the file can't be opened; this turns that
        // into a failure with the table's name.
        ASSERT_FALSE(text.empty()) << name;
        std::vector<uint8_t> binary;
        std::string error;
        ASSERT_TRUE(DataTableConverter::TextToBinary(text, info.columns, &binary, &error))
            << name << ": " << error;
        DataTableComponent a;
        DataTableComponent b;
        auto* fromText = info.createTable(a, "");
        auto* fromBinary = info.createTable(b, "");
        // ParseData has no argument for the format, so the name's ending and the bytes are kept in
        // step: .txt with text, .bytes with binary.
        ASSERT_TRUE(a.ParseData(fromText, name + ".txt", Bytes(text), nullptr)) << name;
        ASSERT_TRUE(b.ParseData(fromBinary, name + ".bytes", binary, nullptr)) << name;
        // Equal counts alone would also hold for two empty tables.
        EXPECT_GT(fromText->Count(), 0u) << name;
        EXPECT_EQ(fromText->Count(), fromBinary->Count()) << name;
    }
    // Spot-check a row with every column kind decoded the same both ways.
    std::vector<uint8_t> binary;
    std::string error;
    ASSERT_TRUE(DataTableConverter::TextToBinary(QuarnTest::ReadShippedTable("Upgrade"), DRUpgrade::COLUMNS,
                                                 &binary, &error));
    DataTableComponent b;
    auto* up = b.CreateDataTable<DRUpgrade>();
    ASSERT_TRUE(b.ParseData(up, "Upgrade.bytes", binary, nullptr));
    ASSERT_TRUE(QuarnTest::LoadText<DRUpgrade>(tables, QuarnTest::ReadShippedTable("Upgrade")));
    for (const DRUpgrade* row : tables.GetDataTable<DRUpgrade>()->GetAllDataRows()) {
        // Matching by id makes the comparison independent of row order. Values are compared
        // exactly, as both forms have to decode to the same number.
        const DRUpgrade* other = up->GetDataRow(row->Id());
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->Name(), row->Name());
        EXPECT_EQ(other->Level(), row->Level());
        EXPECT_EQ(other->Type(), row->Type());
        EXPECT_EQ(other->Value(), row->Value());
        EXPECT_EQ(other->Cost(), row->Cost());
    }
}

TEST_F(DataTableTest, LoadDataTableMapsNamesToRowTypes) {
    std::vector<std::string> asked;
    // This loader calls success before it returns, so a table is filled by the time LoadDataTable
    // comes back.
    tables.SetAssetLoader([&](const std::string& asset, int priority, Framework::DataTableAssetCallbacks cb,
                              const void* userData) {
        asked.push_back(asset);
        EXPECT_EQ(priority, 100);
        const std::string text = "\t4\tx\tHoleBig\t9\t2\t30\t\t\t\n";
        cb.success(asset, std::make_shared<const std::vector<uint8_t>>(Bytes(text)), 0.5f, userData);
    });
    int token = 0;
    std::vector<const void*> successes;
    tables.SubscribeLoadSuccess([&](const auto& e) { successes.push_back(e.UserData); });

    // The part before the underscore picks the row type and the part after it names the table, so
    // Hole_Test becomes a second DRHole table called Test.
    DataTableExtension::LoadDataTable(tables, "Hole", "Assets/Game/DataTables/Hole.txt", &token);
    DataTableExtension::LoadDataTable(tables, "Hole_Test", "Assets/Game/DataTables/Hole_Test.txt", &token);
    ASSERT_NE(tables.GetDataTable<DRHole>(), nullptr);
    ASSERT_NE(tables.GetDataTable<DRHole>("Test"), nullptr);
    EXPECT_EQ(tables.GetDataTable<DRHole>("Test")->GetDataRow(4)->Hp(), 9);
    EXPECT_EQ(successes, (std::vector<const void*>{&token, &token}));

    // Two underscores or an empty name are invalid, and Nothing has no row type. All three calls
    // stop before an asset is requested, so asked stays at two, and they log instead of throwing.
    DataTableExtension::LoadDataTable(tables, "Hole_A_B", "x.txt", nullptr);
    DataTableExtension::LoadDataTable(tables, "", "x.txt", nullptr);
    DataTableExtension::LoadDataTable(tables, "Nothing", "x.txt", nullptr);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"Data table name is invalid.", "Data table name is invalid.",
                                        "Can not get data row type with class name 'Game.DRNothing'."}));
}

TEST_F(DataTableTest, AssetFailureAndLateCompletionAreReported) {
    Framework::DataTableAssetCallbacks pending;
    // Keeping the callbacks lets the test decide when a load ends; a new load replaces those of
    // the one before.
    tables.SetAssetLoader([&](const std::string&, int, Framework::DataTableAssetCallbacks cb, const void*) {
        pending = std::move(cb);
    });
    std::vector<std::string> failures;
    tables.SubscribeLoadFailure([&](const auto& e) { failures.push_back(e.ErrorMessage); });
    DataTableExtension::LoadDataTable(tables, "Hole", "Hole.txt", nullptr);
    pending.failure("Hole.txt", "no such asset", nullptr);
    DataTableExtension::LoadDataTable(tables, "Hole_B", "Hole_B.txt", nullptr);
    // Destroying table B between request and completion turns the later success into a failure
    // event.
    tables.DestroyDataTable<DRHole>("B");
    pending.success("Hole_B.txt", std::make_shared<const std::vector<uint8_t>>(), 0.0f, nullptr);
    EXPECT_EQ(failures, (std::vector<std::string>{
                            "no such asset", "the data table was destroyed while its asset was loading"}));
    // The manager itself gone: a late completion does nothing.
    auto other = std::make_unique<DataTableComponent>();
    other->SetAssetLoader([&](const std::string&, int, Framework::DataTableAssetCallbacks cb, const void*) {
        pending = std::move(cb);
    });
    DataTableExtension::LoadDataTable(*other, "Hole", "Hole.txt", nullptr);
    // The callbacks outlive the component here, so they must notice that it is gone before using
    // it. No expectation follows: the call only has to return.
    other.reset();
    pending.success("Hole.txt",
                    std::make_shared<const std::vector<uint8_t>>(Bytes("\t1\tx\tH\t1\t1\t1\t\t\t\n")), 0.0f,
                    nullptr);
}

TEST_F(DataTableTest, GetItemLogsMissingRows) {
    ASSERT_TRUE(QuarnTest::LoadText<DRHole>(tables, "\t4\tx\tHoleBig\t9\t2\t30\t\t\t\n"));
    EXPECT_EQ(DataTableComponentExtension::GetItem<DRHole>(tables, 4)->Res(), "HoleBig");
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_EQ(DataTableComponentExtension::GetItem<DRHole>(tables, 99), nullptr);
    // No DRPlatform table was created, and that is answered like a missing row, with null and the
    // same kind of message.
    EXPECT_EQ(DataTableComponentExtension::GetItem<DRPlatform>(tables, 1), nullptr);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"配表DRHole找不到id=99", "配表DRPlatform找不到id=1"}));
    // RequireItem throws where GetItem gives null, for callers that can't go on without the row.
    EXPECT_THROW(DataTableComponentExtension::RequireItem<DRHole>(tables, 5), DataError);
}
