#pragma once

namespace Game {

// The kinds of column a row type reads, in its field order; the table converter uses them.
enum class ColumnType { Int, Float, Bool, String, IntList, IntList2 };

} // namespace Game
