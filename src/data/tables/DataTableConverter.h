#pragma once

#include "data/tables/ColumnType.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Turns a text table into its binary form for a row type with the given columns.
class DataTableConverter {
public:
    // The binary table of `text`; on a bad row returns false with the line and column in `error`.
    static bool TextToBinary(std::string_view text, std::span<const ColumnType> columns,
                             std::vector<uint8_t>* out, std::string* error);
};

} // namespace Game
