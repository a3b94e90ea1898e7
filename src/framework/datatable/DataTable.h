#pragma once

#include "engine/core/Failure.h"
#include "framework/datatable/BinaryReader.h"
#include "framework/datatable/DataRowBase.h"
#include "framework/datatable/DataTableBase.h"
#include "framework/datatable/DataTableText.h"

#include <fmt/format.h>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Framework {

// The rows of one row type T (a DataRowBase with a static TYPE_NAME), by id and in file order.
template <class T> class DataTable final : public DataTableBase {
public:
    // An empty table; `name` is empty for the row type's unnamed table.
    explicit DataTable(std::string name) : DataTableBase(std::string(T::TYPE_NAME), std::move(name)) {}

    // The row with key `id`, or null.
    const T* GetDataRow(int id) const {
        const auto it = m_ById.find(id);
        return it == m_ById.end() ? nullptr : it->second;
    }
    // True when a row has key `id`.
    bool HasDataRow(int id) const { return m_ById.count(id) != 0; }
    // Every row, in file order.
    const std::vector<const T*>& GetAllDataRows() const { return m_Order; }

    size_t Count() const override { return m_Order.size(); }
    // Frees the rows, so pointers obtained earlier from GetDataRow or GetAllDataRows dangle
    // afterwards.
    void RemoveAllDataRows() override {
        m_Rows.clear();
        m_Order.clear();
        m_ById.clear();
    }

    bool ParseText(std::string_view text, const void* userData, std::string* error) override {
        std::vector<std::unique_ptr<T>> parsed;
        std::vector<int> lines;
        bool ok = true;
        ForEachTextDataRow(text, [&](const std::string& line, int lineNumber) {
            auto row = std::make_unique<T>();
            try {
                row->ParseDataRow(line, userData);
            } catch (const DataRowError& e) {
                ok = Engine::Fail(error,
                                  fmt::format("line {} column {}: {}", lineNumber, e.Column(), e.what()));
                return false;
            } catch (const std::exception& e) {
                ok = Engine::Fail(error, fmt::format("line {}: {}", lineNumber, e.what()));
                return false;
            }
            parsed.push_back(std::move(row));
            lines.push_back(lineNumber);
            return true;
        });
        if (!ok) {
            return false;
        }
        return Commit(std::move(parsed), lines, "line", error);
    }

    bool ParseBytes(const uint8_t* bytes, size_t size, const void* userData, std::string* error) override {
        std::vector<std::unique_ptr<T>> parsed;
        std::vector<int> rowNumbers;
        BinaryReader reader(bytes, size);
        int rowNumber = 0;
        while (reader.Remaining() > 0) {
            ++rowNumber;
            const size_t rowStart = reader.Position();
            try {
                const int32_t length = reader.Read7BitEncodedInt32();
                if (length < 0 || static_cast<size_t>(length) > reader.Remaining()) {
                    throw BinaryReadError(fmt::format("row length {} does not fit the {} byte(s) left",
                                                      length, reader.Remaining()),
                                          rowStart);
                }
                auto row = std::make_unique<T>();
                const size_t start = reader.Position();
                row->ParseDataRow(bytes, start, static_cast<size_t>(length), userData);
                reader.Skip(static_cast<size_t>(length));
                parsed.push_back(std::move(row));
                rowNumbers.push_back(rowNumber);
            } catch (const std::exception& e) {
                return Engine::Fail(
                    error, fmt::format("row {} (starting at byte {}): {}", rowNumber, rowStart, e.what()));
            }
        }
        return Commit(std::move(parsed), rowNumbers, "row", error);
    }

    // Adds rows made in code, as ParseText adds the rows it reads: all of them when every id is
    // new, none otherwise (`error` then names the row by its place in `rows`, from 1).
    bool AddRows(std::vector<std::unique_ptr<T>> rows, std::string* error) {
        std::vector<int> rowNumbers(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            rowNumbers[i] = static_cast<int>(i) + 1;
        }
        return Commit(std::move(rows), rowNumbers, "row", error);
    }

private:
    // Adds the decoded rows when every id is new; keeps the table as it was otherwise.
    bool Commit(std::vector<std::unique_ptr<T>> parsed, const std::vector<int>& where, const char* unit,
                std::string* error) {
        std::unordered_map<int, size_t> seen;
        seen.reserve(parsed.size());
        for (size_t i = 0; i < parsed.size(); ++i) {
            const int id = parsed[i]->Id();
            if (m_ById.count(id) != 0) {
                return Engine::Fail(
                    error, fmt::format("{} {} column 1: id {} is already in the table", unit, where[i], id));
            }
            if (const auto [it, fresh] = seen.emplace(id, i); !fresh) {
                return Engine::Fail(error, fmt::format("{} {} column 1: id {} repeats {} {}", unit, where[i],
                                                       id, unit, where[it->second]));
            }
        }
        m_Rows.reserve(m_Rows.size() + parsed.size());
        m_Order.reserve(m_Order.size() + parsed.size());
        m_ById.reserve(m_ById.size() + parsed.size());
        for (auto& row : parsed) {
            T* raw = row.get();
            m_Rows.push_back(std::move(row));
            m_Order.push_back(raw);
            m_ById.emplace(raw->Id(), raw);
        }
        return true;
    }

    // Owns the rows; m_Order and m_ById only point into it, so the three must change together.
    std::vector<std::unique_ptr<T>> m_Rows;
    std::vector<const T*> m_Order;
    std::unordered_map<int, const T*> m_ById;
};

} // namespace Framework
