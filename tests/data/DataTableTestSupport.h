#pragma once

#include "framework/datatable/DataTableComponent.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace QuarnTest {

// Bytes of a text.
inline std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A shipped table file, by table name.
inline std::string ReadShippedTable(const std::string& name) {
    std::ifstream in(std::string(QUARN_SOURCE_DIR) + "/assets/Game/DataTables/" + name + ".txt",
                     std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Decodes `text` into a fresh unnamed table of T in `tables`; false with `error` on failure.
template <class T>
bool LoadText(Framework::DataTableComponent& tables, const std::string& text, std::string* error = nullptr) {
    auto* table = tables.GetDataTable<T>();
    if (!table) {
        table = tables.CreateDataTable<T>();
    }
    std::string message;
    const bool ok = table->ParseText(text, nullptr, &message);
    if (error) {
        *error = message;
    }
    return ok;
}

} // namespace QuarnTest
