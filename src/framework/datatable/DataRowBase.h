#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Framework {

// Thrown by a text row decoder for a column it cannot decode; the table adds its name and line.
class DataRowError : public std::runtime_error {
public:
    // `column` counts from 0, as the table files do (column 1 holds the id).
    DataRowError(int column, const std::string& what) : std::runtime_error(what), m_Column(column) {}
    // The column that failed, from 0.
    int Column() const { return m_Column; }

private:
    int m_Column;
};

// Base of every data row: a key and the two decoders, text and binary.
class DataRowBase {
public:
    virtual ~DataRowBase() = default;

    // The row's key, unique within its table.
    int Id() const { return m_Id; }

    // Decodes one text row (TAB-separated columns). Throws DataRowError on a bad column.
    virtual bool ParseDataRow(const std::string& dataRowString, const void* userData) = 0;
    // Decodes one binary row of `length` bytes at `startIndex`. Throws BinaryReadError.
    virtual bool ParseDataRow(const uint8_t* dataRowBytes, size_t startIndex, size_t length,
                              const void* userData) = 0;

protected:
    int m_Id = 0;
};

} // namespace Framework
