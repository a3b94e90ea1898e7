#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Game::DumpJson {

using Json = nlohmann::ordered_json;

// A point as the dump writes it: [x, y, z].
inline Json Vec(const Engine::Vector3& v) {
    return Json::array({v.x, v.y, v.z});
}

// What a label shows, or "" when there is none.
inline std::string TextOf(const Engine::Ref<Engine::Text>& label) {
    return label ? label->GetText() : std::string();
}

} // namespace Game::DumpJson
