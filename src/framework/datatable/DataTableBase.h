#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Framework {

// A table of rows of one row type, as the manager sees it: it can decode text or binary
// table data into itself. Decoding is all or nothing: a table keeps its old rows when any row fails.
class DataTableBase {
public:
    DataTableBase(std::string rowTypeName, std::string name)
        : m_RowTypeName(std::move(rowTypeName)), m_Name(std::move(name)) {}
    virtual ~DataTableBase() = default;
    DataTableBase(const DataTableBase&) = delete;
    DataTableBase& operator=(const DataTableBase&) = delete;

    // The row type's name, such as "DRHole".
    const std::string& RowTypeName() const { return m_RowTypeName; }
    // The table's own name; empty for the unnamed table of its row type.
    const std::string& Name() const { return m_Name; }
    // Row type and name together, such as "DRHole" or "DRHole.Test", for messages.
    std::string FullName() const { return m_Name.empty() ? m_RowTypeName : m_RowTypeName + "." + m_Name; }
    // Number of rows.
    virtual size_t Count() const = 0;
    // Drops every row.
    virtual void RemoveAllDataRows() = 0;

    // Decodes a text table. On failure returns false and says which line and column in `error`.
    virtual bool ParseText(std::string_view text, const void* userData, std::string* error) = 0;
    // Decodes a binary table. On failure returns false and says which row and byte in `error`.
    virtual bool ParseBytes(const uint8_t* bytes, size_t size, const void* userData, std::string* error) = 0;

private:
    std::string m_RowTypeName;
    std::string m_Name;
};

} // namespace Framework
