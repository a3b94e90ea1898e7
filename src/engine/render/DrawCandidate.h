#pragma once

#include "engine/render/Frustum.h"
#include "engine/render/InstanceData.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/Spin.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Material;
class Mesh;
struct RendererDrawCache;

// One object's sub-mesh, or one Graphics call, waiting to be drawn this frame.
struct DrawCandidate {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const MaterialProperties* block = nullptr; // the whole block, null when none
    const Frustum::WorldBox* box = nullptr;    // where a renderer's mesh stands, null for Graphics draws
    RendererDrawCache* owner = nullptr;        // the renderer's cache, null for Graphics draws
    int subMesh = 0;
    uint32_t firstInstance = 0; // in the frame's instance list
    int count = 1;
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    bool alone = false; // its block sets more than per-instance values: never shares a draw
    bool transparent = false; // its material's, when the sort key was made
    uint64_t order = 0; // among candidates that sort alike: the renderer's serial
    // The opaque draw order packed: render queue and material, then mesh, sub-mesh, settings.
    uint64_t keyHigh = 0, keyLow = 0;
};

// What the renderer made of one MeshRenderer when it last drew it: its candidates, their
// instances and its box in the world. Kept while the transform, the mesh, the materials, the
// block and the settings it was made from stay as they were, so that a frame pays for an
// object only when it changed.
struct RendererDrawCache {
    // One sub-mesh, and what its material was when it was made.
    struct Entry {
        DrawCandidate candidate;
        InstanceData instance;
        uint64_t materialSerial = 0; // 0: no material, nothing drawn
        uint64_t materialVersion = 0;
        int renderQueue = 0;
    };
    // What a view last found of the box, and up to how far the view may have travelled since
    // (without turning) while that holds; view 0: nothing found yet.
    struct Sight {
        uint64_t view = 0;
        float until = 0;
        bool answer = false;
    };
    bool valid = false;
    bool moved = false; // made again or moved this frame
    Sight inView;       // the box may be in the view
    Sight shadowReach;  // out of view, its shadow may fall in it
    uint64_t transformStamp = 0;
    uint64_t meshSerial = 0;
    uint64_t meshVersion = 0;
    uint64_t drawVersion = 0;   // the renderer's
    uint64_t materialEpoch = 0; // Material's change epoch when its materials were last found as they were
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    Spin spin;
    Frustum::WorldBox box; // at any angle of the spin
    float bottom = 0;      // the box's lowest height
    std::vector<Entry> entries;
    uint32_t drawn = 0; // entries with a material
};

} // namespace Engine
