#pragma once

#include "data/tables/ColumnType.h"
#include "data/tables/DataTableUtils.h"
#include "data/tables/ItemDrop.h"
#include "data/tables/TextRowReader.h"
#include "framework/datatable/BinaryReader.h"
#include "framework/datatable/DataRowBase.h"

#include <array>
#include <fmt/format.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Game {

// A field read as an integer in 0 ... DataTableUtils::MAX_STEP_COUNT (a reward that is added
// to a counter).
struct CountField {
    int& value;
};

// The decoders of every row type, text and binary, written once: a row lists its fields in file
// order in `Fields()` (FieldList(m_A, m_B, CountField{m_C}, ...)) and its column kinds in
// `COLUMNS`, which must agree with the fields' types. Each field is read by its type: int,
// CountField, float, bool, std::string, std::vector<int>, std::vector<std::vector<int>> and
// DropList (the last two one IntList2 column). A row may add `void Check() const`, run once its
// fields are read, which throws Framework::DataRowError for a row that cannot be used.
template <class Row> class DataRow : public Framework::DataRowBase {
public:
    bool ParseDataRow(const std::string& dataRowString, const void* /*userData*/) override {
        CheckColumns();
        TextRowReader row(dataRowString);
        m_Id = row.ReadId();
        std::apply([&row](auto&&... field) { (ReadText(row, field), ...); }, Self().Fields());
        RunCheck();
        return true;
    }

    bool ParseDataRow(const uint8_t* dataRowBytes, size_t startIndex, size_t length,
                      const void* /*userData*/) override {
        CheckColumns();
        Framework::BinaryReader reader(dataRowBytes + startIndex, length);
        m_Id = reader.Read7BitEncodedInt32();
        std::apply([&reader](auto&&... field) { (ReadBinary(reader, field), ...); }, Self().Fields());
        try {
            RunCheck();
        } catch (const Framework::DataRowError& e) {
            throw std::runtime_error(fmt::format("column {}: {}", e.Column(), e.what()));
        }
        return true;
    }

    // A row made in code rather than read from a table: `values` are its fields in file order,
    // checked as a read row's are (counts in range, then the row's own Check).
    template <class... V> static std::unique_ptr<Row> Make(int id, V&&... values) {
        auto row = std::make_unique<Row>();
        row->m_Id = id;
        auto fields = row->Self().Fields();
        static_assert(sizeof...(V) == std::tuple_size_v<decltype(fields)>, "one value a field");
        std::apply([&](auto&&... field) { (Assign(field, std::forward<V>(values)), ...); }, fields);
        row->RunCheck();
        return row;
    }

protected:
    // The fields of a row for Fields(): lvalues are kept as references, CountFields as they are.
    template <class... T> static std::tuple<T...> FieldList(T&&... fields) {
        return std::tuple<T...>(std::forward<T>(fields)...);
    }

private:
    Row& Self() { return static_cast<Row&>(*this); }

    template <class T> static constexpr ColumnType ColumnOf() {
        using F = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<F, int> || std::is_same_v<F, CountField>) {
            return ColumnType::Int;
        } else if constexpr (std::is_same_v<F, float>) {
            return ColumnType::Float;
        } else if constexpr (std::is_same_v<F, bool>) {
            return ColumnType::Bool;
        } else if constexpr (std::is_same_v<F, std::string>) {
            return ColumnType::String;
        } else if constexpr (std::is_same_v<F, std::vector<int>>) {
            return ColumnType::IntList;
        } else {
            static_assert(std::is_same_v<F, std::vector<std::vector<int>>> || std::is_same_v<F, DropList>,
                          "a row field of a type the tables do not hold");
            return ColumnType::IntList2;
        }
    }

    static void CheckColumns() {
        using Fields = decltype(std::declval<Row&>().Fields());
        constexpr auto columns = []<size_t... I>(std::index_sequence<I...>) {
            return std::array<ColumnType, sizeof...(I)>{ColumnOf<std::tuple_element_t<I, Fields>>()...};
        }
        (std::make_index_sequence<std::tuple_size_v<Fields>>{});
        static_assert(columns == Row::COLUMNS, "the row's fields do not match its COLUMNS");
    }

    void RunCheck() const {
        if constexpr (requires(const Row& r) { r.Check(); }) {
            static_cast<const Row&>(*this).Check();
        }
    }

    template <class F, class V> static void Assign(F& field, V&& value) {
        if constexpr (std::is_same_v<F, CountField>) {
            field.value = DataTableUtils::CheckCount(value);
        } else {
            field = std::forward<V>(value);
        }
    }

    static void ReadText(TextRowReader& row, int& field) { field = row.ReadInt(); }
    static void ReadText(TextRowReader& row, CountField field) { field.value = row.ReadCount(); }
    static void ReadText(TextRowReader& row, float& field) { field = row.ReadFloat(); }
    static void ReadText(TextRowReader& row, bool& field) { field = row.ReadBool(); }
    static void ReadText(TextRowReader& row, std::string& field) { field = row.ReadString(); }
    static void ReadText(TextRowReader& row, std::vector<int>& field) { field = row.ReadIntList(); }
    static void ReadText(TextRowReader& row, std::vector<std::vector<int>>& field) {
        field = row.ReadIntList2();
    }
    static void ReadText(TextRowReader& row, DropList& field) { field = row.ReadDropList(); }

    static void ReadBinary(Framework::BinaryReader& reader, int& field) {
        field = reader.Read7BitEncodedInt32();
    }
    static void ReadBinary(Framework::BinaryReader& reader, CountField field) {
        field.value = DataTableUtils::CheckCount(reader.Read7BitEncodedInt32());
    }
    static void ReadBinary(Framework::BinaryReader& reader, float& field) { field = reader.ReadSingle(); }
    static void ReadBinary(Framework::BinaryReader& reader, bool& field) { field = reader.ReadBoolean(); }
    static void ReadBinary(Framework::BinaryReader& reader, std::string& field) {
        field = reader.ReadString();
    }
    static void ReadBinary(Framework::BinaryReader& reader, std::vector<int>& field) {
        field = DataTableUtils::ParseIntArray(reader);
    }
    static void ReadBinary(Framework::BinaryReader& reader, std::vector<std::vector<int>>& field) {
        field = DataTableUtils::ParseIntArray2(reader);
    }
    static void ReadBinary(Framework::BinaryReader& reader, DropList& field) {
        field = DataTableUtils::ToDropList(DataTableUtils::ParseIntArray2(reader));
    }
};

} // namespace Game
