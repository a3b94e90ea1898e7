#pragma once

#include "map/layout/ScriptableWorld.h"

#include <nlohmann/json.hpp>
#include <string>

namespace Quarn {

// The stored form of a world layout: one JSON object whose keys are the record fields
// (PlayerPos, Platforms, Pos, ConfigId, RoadType, Base, Min, ...), vectors as [x, y, z]
// arrays and enumerations as their numbers. Unknown keys are refused, so a misspelt field
// is reported rather than silently read as its default.
class ScriptableWorldJson {
public:
    // The largest coordinate, scale or bound a layout may hold: 100 platforms from the centre
    // each way. Past it the walk grid would grow without limit and the platform index
    // (x + z * 10000 in whole platforms) would overflow.
    static constexpr float COORDINATE_LIMIT = 500.0f;

    // Reads `text` into `world`. On failure returns false and sets `error` to a message that
    // names `fileName`, the record (for example Builds[2].Base[0]) and the field.
    static bool Parse(const std::string& text, const std::string& fileName, ScriptableWorld& world,
                      std::string& error);
    // Same, from an already parsed document.
    static bool FromJson(const nlohmann::ordered_json& doc, const std::string& fileName,
                         ScriptableWorld& world, std::string& error);
    // The stored form of `world`, keys in record order.
    static nlohmann::ordered_json ToJson(const ScriptableWorld& world);
    // A vector as its [x, y, z] array.
    static nlohmann::ordered_json VectorToJson(const Engine::Vector3& v);
    // Text of a layout document: objects indented, arrays of plain values kept on one line,
    // floats in their shortest form (7.45 stays 7.45).
    static std::string Dump(const nlohmann::ordered_json& doc);
};

} // namespace Quarn
