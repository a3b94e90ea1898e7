#pragma once

#include "data/tables/ItemDrop.h"
#include "data/tables/TableValueTypes.h"
#include "engine/core/Math.h"
#include "framework/datatable/BinaryReader.h"

#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Parsing of the table columns: scalars, lists and vectors, from text and from binary.
// Text parsers throw std::invalid_argument naming the text that does not parse.
class DataTableUtils {
public:
    // Columns of a text row are separated by TAB.
    static constexpr std::string_view DataSplitSeparators = "\t";
    // Leading and trailing double quotes are trimmed from every column.
    static constexpr std::string_view DataTrimSeparators = "\"";

    // A line split at TAB, each column trimmed of leading and trailing '"'; the columns are
    // views into `line`.
    static std::vector<std::string_view> SplitRow(std::string_view line);

    // A decimal 32-bit integer with an optional sign; nothing else may follow.
    static int ParseInt(std::string_view value);
    // A decimal number with a point.
    static float ParseFloat(std::string_view value);
    // true or false, in any letter case.
    static bool ParseBool(std::string_view value);

    // Integers separated by ','; empty text gives an empty list.
    static std::vector<int> ParseIntArray(std::string_view value) { return ParseIntArray(value, ','); }
    // Integers separated by `split`; empty text gives an empty list.
    static std::vector<int> ParseIntArray(std::string_view value, char split);
    // Entries separated by '|', each integers separated by ','. The separator arguments are
    // accepted for the callers' sake; the separators are always '|' and ','.
    static std::vector<std::vector<int>> ParseIntArray2(std::string_view value, char splitSign1 = '|',
                                                        char splitSign2 = ',');
    // Floats separated by ','.
    static std::vector<float> ParseFloatArray(std::string_view value) { return ParseFloatArray(value, ','); }
    // Floats separated by `split`.
    static std::vector<float> ParseFloatArray(std::string_view value, char split);
    // Entries separated by '|', each floats separated by ','.
    static std::vector<std::vector<float>> ParseFloatArray2(std::string_view value, char splitSign1 = '|',
                                                            char splitSign2 = ',');

    // Binary lists: a 4-byte count, then 4-byte values.
    static std::vector<int> ParseIntArray(Framework::BinaryReader& reader);
    // Binary two-level list: a 4-byte entry count, then per entry a 4-byte count and the values.
    static std::vector<std::vector<int>> ParseIntArray2(Framework::BinaryReader& reader);
    // Binary float list.
    static std::vector<float> ParseFloatArray(Framework::BinaryReader& reader);
    // Binary two-level float list.
    static std::vector<std::vector<float>> ParseFloatArray2(Framework::BinaryReader& reader);

    // "r,g,b,a", each 0..255.
    static Color32 ParseColor32(std::string_view value);
    // "r,g,b,a" floats.
    static Color ParseColor(std::string_view value);
    // "x,y,z,w" floats.
    static Engine::Quaternion ParseQuaternion(std::string_view value);
    // "x,y,width,height" floats.
    static Rect ParseRect(std::string_view value);
    // "x,y" floats.
    static Engine::Vector2 ParseVector2(std::string_view value);
    // "x,y,z" floats.
    static Engine::Vector3 ParseVector3(std::string_view value);
    // "x,y,z,w" floats.
    static Engine::Vector4 ParseVector4(std::string_view value);

    // The most one reward may add to a counter: far enough below 2^31 that a single step, or
    // its share as a float, can never overflow.
    static constexpr int MAX_STEP_COUNT = 1000000000;
    // `value` when it lies in 0 ... MAX_STEP_COUNT; throws std::invalid_argument otherwise.
    static int CheckCount(int value);
    // The [item id, count] entries of `entries` as a drop list; throws std::invalid_argument
    // when an entry is not two numbers or its count fails CheckCount.
    static DropList ToDropList(const std::vector<std::vector<int>>& entries);
};

} // namespace Game
