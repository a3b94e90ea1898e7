#pragma once

#include "FuzzSupport.h"

#include "data/tables/DataRowTypes.h"

namespace QuarnFuzz {

// The row type an input's selector byte picks.
inline const Game::DataRowTypeInfo& RowType(uint8_t selector) {
    const auto types = Game::DataRowTypes::All();
    return types[selector % types.size()];
}

} // namespace QuarnFuzz
