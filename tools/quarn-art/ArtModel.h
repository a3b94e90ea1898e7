#pragma once

#include "MeshBuilder.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace QuarnArt {

// A model to write: its mesh and, for models with moving parts, the parts sidecar
// (written as <name>.parts.json next to the OBJ; null when the model has none).
struct ArtModel {
    ArtMesh mesh;
    nlohmann::ordered_json parts;
    // One line for ART.md: what the model is.
    std::string description;
};

// A part entry of a sidecar: name, pivot (model space), parent part ("" for the root) and
// whether an OBJ group of that name carries geometry (markers have none).
nlohmann::ordered_json PartEntry(const std::string& name, glm::vec3 pivot, const std::string& parent,
                                 bool hasGeometry = true);

// The digger, the worker and the sand piles they carry.
std::vector<ArtModel> BuildCharacters();
// Trade post, bridge, wharf, boat pier, storage, upgrade shop and sand generator.
std::vector<ArtModel> BuildBuildings();
// Trees, bushes, rock, treasure chest, drops, power-ups, price marker and hole ring.
std::vector<ArtModel> BuildProps();

// Writes `mesh` as Wavefront OBJ text (one "o", a "g" per group, shared v/vt/vn lists).
std::string ToObj(const ArtMesh& mesh);

} // namespace QuarnArt
