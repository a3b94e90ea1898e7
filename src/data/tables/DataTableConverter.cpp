/*
 * Converts a text table to binary row by row. TextToBinary hands each data line to WriteRow, which
 * parses the fields in column order and writes them to a buffer; the finished buffer is then added
 * to the table behind its length. A parse error ends in a message and a false result.
 */
#include "data/tables/DataTableConverter.h"

#include "data/tables/TextRowReader.h"
#include "framework/datatable/BinaryWriter.h"
#include "framework/datatable/DataRowBase.h"
#include "framework/datatable/DataTableText.h"

#include <fmt/format.h>

namespace Game {

namespace {

// Count and values are plain 32-bit integers, the layout DataTableUtils::ParseIntArray reads back.
// The list 5,7 becomes 2, 5, 7 in 12 bytes.
void WriteList(Framework::BinaryWriter& w, const std::vector<int>& list) {
    w.WriteInt32(static_cast<int32_t>(list.size()));
    for (const int v : list) {
        w.WriteInt32(v);
    }
}

// The id comes first, then the fields without any type marks, so a row type must read them in
// exactly the order of its COLUMNS.
void WriteRow(const std::string& line, std::span<const ColumnType> columns, Framework::BinaryWriter& w) {
    TextRowReader row(line);
    w.Write7BitEncodedInt32(row.ReadId());
    for (const ColumnType column : columns) {
        switch (column) {
        case ColumnType::Int:
            w.Write7BitEncodedInt32(row.ReadInt());
            break;
        case ColumnType::Float:
            w.WriteSingle(row.ReadFloat());
            break;
        case ColumnType::Bool:
            w.WriteBoolean(row.ReadBool());
            break;
        case ColumnType::String:
            w.WriteString(row.ReadString());
            break;
        case ColumnType::IntList:
            WriteList(w, row.ReadIntList());
            break;
        case ColumnType::IntList2: {
            const auto entries = row.ReadIntList2();
            w.WriteInt32(static_cast<int32_t>(entries.size()));
            for (const auto& entry : entries) {
                WriteList(w, entry);
            }
            break;
        }
        }
    }
}

} // namespace

bool DataTableConverter::TextToBinary(std::string_view text, std::span<const ColumnType> columns,
                                      std::vector<uint8_t>* out, std::string* error) {
    Framework::BinaryWriter table;
    bool ok = true;
    Framework::ForEachTextDataRow(text, [&](const std::string& line, int lineNumber) {
        // Each row gets its own buffer because its length goes in front of its bytes and is known
        // only once the row is complete.
        Framework::BinaryWriter row;
        try {
            WriteRow(line, columns, row);
        } catch (const Framework::DataRowError& e) {
            *error = fmt::format("line {} column {}: {}", lineNumber, e.Column(), e.what());
            ok = false;
            return false;
        }
        table.Write7BitEncodedInt32(static_cast<int32_t>(row.Bytes().size()));
        table.WriteBytes(row.Bytes());
        return true;
    });
    // On failure `out` keeps what it held before; rows converted before the bad one are dropped.
    if (ok) {
        *out = table.Bytes();
    }
    return ok;
}

} // namespace Game
