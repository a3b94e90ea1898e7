/*
 * Checks the variables that make up a save: an integer, lists and dictionaries, with their JSON
 * form and their change events. Encode gives the JSON text and Decode takes parsed JSON, so the
 * tests go through both and compare contents. A ChangeCounter listens on the variable under test,
 * which shows which operations notify: the integer does so when decoding a new value, while lists
 * and dictionaries decode silently. Input that cannot be decoded throws std::invalid_argument.
 */
#include "kernel/save/SaveDictionary.h"
#include "kernel/save/SaveList.h"
#include "kernel/save/SaveVariableInt.h"

#include <gtest/gtest.h>

using Kernel::Event;
using Kernel::EventCallback;
using json = nlohmann::ordered_json;

namespace {

// Counts "event_change" on one variable and checks the event names it as the target.
struct ChangeCounter {
    // Registers this object's address, so the counter must not be moved, and the variable must
    // raise no further change once the counter is gone. The tests declare it after the variable
    // and use both in the same scope.
    explicit ChangeCounter(Kernel::IEventDispatcher& d) : dispatcher(&d) {
        d.AddListener(Event::CHANGE, EventCallback::Bind(this, &ChangeCounter::OnChange));
    }
    void OnChange(Event* e) {
        ++count;
        EXPECT_EQ(e->Target(), dispatcher);
        EXPECT_FALSE(e->Data().has_value());
    }
    Kernel::IEventDispatcher* dispatcher;
    int count = 0;
};

struct Record {
    int Index = 0;
    int Cost = 0;
    // Names the fields for the JSON form, in the order they are written. The fields are passed as
    // references that can be changed, so one function serves both writing and reading.
    template <class F> void VisitFields(F&& visit) {
        visit("Index", Index);
        visit("Cost", Cost);
    }
    bool operator==(const Record&) const = default;
};

} // namespace

TEST(SaveVariableTest, IntChangesOnlyOnNewValues) {
    Kernel::SaveVariableInt v(1);
    ChangeCounter changes(v);
    v.SetValue(1);
    EXPECT_EQ(changes.count, 0);
    v.Decode(json::parse("1"));
    EXPECT_EQ(changes.count, 0);
    v.Decode(json::parse("5"));
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(v.Value(), 5);
    // This builds a JSON string holding -12, not a number, unlike the parse calls above.
    v.Decode(json("-12")); // the text form of a string counts too
    EXPECT_EQ(v.Value(), -12);
    EXPECT_EQ(v.Encode(), "-12");
    EXPECT_EQ(std::any_cast<int32_t>(v.GetValue()), -12);
    v.SetValue(Kernel::Payload(int32_t(7)));
    EXPECT_EQ(v.Value(), 7);
    // The payload must hold exactly an int32_t; text is not converted here, although Decode
    // accepts it.
    EXPECT_THROW(v.SetValue(Kernel::Payload(std::string("7"))), std::bad_any_cast);
    v.Clear();
    EXPECT_EQ(v.Value(), 0);
    // The three changes are 5, -12 and 7; setting or decoding the value already held added none.
    EXPECT_EQ(changes.count, 3) << "Clear raises no event";
    // 4294967296 is 2 to the power of 32, too large for int32_t, and must be refused, not wrapped
    // to 0.
    for (const char* bad : {"1.5", "true", "\"x\"", "[1]", "4294967296", "null"}) {
        EXPECT_THROW(v.Decode(json::parse(bad)), std::invalid_argument) << bad;
    }
}

TEST(SaveVariableTest, ListsEncodeDecodeAndNotify) {
    Kernel::SaveList<int32_t> list;
    ChangeCounter changes(list);
    EXPECT_EQ(list.Encode(), "[]");
    list.Add(10);
    EXPECT_EQ(changes.count, 1);
    list.Add(11);
    list.Set(0, 12);
    EXPECT_EQ(list.Encode(), "[12,11]");
    EXPECT_EQ(list.IndexOf(11), 1);
    EXPECT_EQ(list.IndexOf(99), -1);
    list.RemoveAt(0);
    // Two Add calls and one Set make three; RemoveAt raises no event.
    EXPECT_EQ(changes.count, 3);
    list.Decode(json::parse("[3,\"4\",5]"));
    EXPECT_EQ(list.Items(), (std::vector<int32_t>{3, 4, 5}));
    EXPECT_EQ(changes.count, 3);
    EXPECT_THROW(list.GetValue(), std::logic_error);
    EXPECT_THROW(list.Decode(json::parse("{}")), std::invalid_argument);
    // The first element is valid and the second is not, so a decoder that filled the list directly
    // would leave it half replaced.
    EXPECT_THROW(list.Decode(json::parse("[1,\"a\"]")), std::invalid_argument);
    EXPECT_EQ(list.Count(), 3) << "a failed decode keeps the old content";
}

TEST(SaveVariableTest, RecordListsUseFieldNames) {
    Kernel::SaveList<Record> list;
    list.Add({0, 50});
    list.Add({3, 0});
    EXPECT_EQ(list.Encode(), R"([{"Index":0,"Cost":50},{"Index":3,"Cost":0}])");
    // Fields are matched by name, so their order is free and "Extra" is ignored. The missing Cost
    // becomes 0, not the 50 held by the entry that was at this place before.
    list.Decode(json::parse(R"([{"Index":4},{"Cost":7,"Extra":1,"Index":2}])"));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], (Record{4, 0}));
    EXPECT_EQ(list[1], (Record{2, 7}));
    EXPECT_THROW(list.Decode(json::parse("[5]")), std::invalid_argument);
}

TEST(SaveVariableTest, DictionariesKeepInsertionOrder) {
    Kernel::SaveDictionary<int32_t, int32_t> dict;
    ChangeCounter changes(dict);
    EXPECT_EQ(dict.Encode(), "{}");
    dict.Set(4, 3);
    dict.Set(1, 2);
    dict.Set(4, 5);
    EXPECT_EQ(changes.count, 3);
    // JSON member names are text, so the integer keys are written as strings. Setting key 4 again
    // replaces its value but keeps its first place, and it still counts as a change.
    EXPECT_EQ(dict.Encode(), R"({"4":5,"1":2})");
    // Reading a missing key throws and does not insert a default entry.
    EXPECT_THROW(dict.Get(9), std::out_of_range);
    dict.Decode(json::parse(R"({"1":2})"));
    EXPECT_EQ(changes.count, 3);
    // Decode replaces the whole content: key 4 is gone.
    EXPECT_EQ(dict.Count(), 1);
    EXPECT_TRUE(dict.ContainsKey(1));
    EXPECT_EQ(dict.Get(1), 2);
    EXPECT_THROW(dict.Decode(json::parse(R"({"x":2})")), std::invalid_argument);
    EXPECT_THROW(dict.Decode(json::parse("[]")), std::invalid_argument);
    EXPECT_THROW(dict.GetValue(), std::logic_error);
}
