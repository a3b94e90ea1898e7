#pragma once

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Quarn {

// Draws many copies of one mesh without scene objects: each item is one matrix with an
// active flag, and the active matrices are packed, in item order, into arrays of 1023 (the
// most one instanced draw takes). Packing is redone only when an item is added or switches
// on or off; moving an active item rewrites its one slot in place.
class GraphicsMeshRenderer {
public:
    // Most instances one draw takes.
    static constexpr int32_t BATCH_SIZE = 1023;
    // One packed array.
    using MatrixBatch = std::array<Engine::Matrix4, BATCH_SIZE>;

    // One drawn copy.
    struct RenderItem {
        int32_t Index = 0;            // position in the item list, fixed when added
        bool Active = true;           // drawn or not
        Engine::Matrix4 Matrix{1.0f}; // local-to-world
    };

    // Adds an active item at `pos`, turned by `euler` (degrees, z then x then y), scaled by
    // `scale`; returns its index.
    int32_t Add(const Engine::Vector3& pos, const Engine::Vector3& euler, const Engine::Vector3& scale);
    // Moves an item; ignored for an unknown index. An inactive item's new place shows once
    // it is active again.
    void SetTransform(int32_t index, const Engine::Vector3& pos, const Engine::Vector3& euler,
                      const Engine::Vector3& scale);
    // Switches an item on or off; ignored for an unknown index.
    void SetActive(int32_t index, bool value);
    // Issues the instanced draws of this frame.
    void Render();
    // Drops every item; indices handed out before are no longer valid.
    void Clear();

    // Number of items, active or not.
    int32_t GetItemCount() const { return static_cast<int32_t>(items.size()); }
    // Number of packed (active) matrices, after packing.
    int32_t GetCount() {
        RefreshData();
        return count;
    }
    // The packed arrays, after packing.
    const std::vector<std::unique_ptr<MatrixBatch>>& GetActiveMatrixList() {
        RefreshData();
        return activeMatrixList;
    }
    // Packed position of an item, or -1 when it is not packed (inactive or unknown).
    int32_t GetPackedIndex(int32_t index);

    Engine::MeshPtr Mesh;         // what is drawn
    Engine::MaterialPtr Material; // how it is drawn

private:
    static Engine::Matrix4 MakeMatrix(const Engine::Vector3& pos, const Engine::Vector3& euler,
                                      const Engine::Vector3& scale);
    void RefreshData();
    MatrixBatch& BatchAt(std::size_t batch);

    std::vector<RenderItem> items;
    std::vector<std::unique_ptr<MatrixBatch>> activeMatrixList;
    // Arrays handed back by packing, kept so that the next packing allocates nothing.
    std::vector<std::unique_ptr<MatrixBatch>> spareBatches;
    std::unordered_map<int32_t, int32_t> indexMap;
    bool itemDirty = false;
    int32_t count = 0;
    Engine::MaterialPropertyBlock block;
};

} // namespace Quarn
