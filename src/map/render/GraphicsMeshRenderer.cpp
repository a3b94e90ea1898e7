/*
 * Keeps a list of items and packs the matrices of the active ones into fixed-size arrays for
 * instanced drawing. Add and SetActive only mark the packing stale; RefreshData rebuilds it when a
 * draw, a query or a move of an active item next needs it, so many changes cost one rebuild. Item
 * indices stay fixed until Clear, while packed positions can shift whenever the set of active
 * items changes.
 */
#include "map/render/GraphicsMeshRenderer.h"

#include "engine/render/Graphics.h"

#include <algorithm>

namespace Quarn {

Engine::Matrix4 GraphicsMeshRenderer::MakeMatrix(const Engine::Vector3& pos, const Engine::Vector3& euler,
                                                 const Engine::Vector3& scale) {
    return Engine::Math::TRS(pos, Engine::Math::EulerToQuaternion(euler), scale);
}

int32_t GraphicsMeshRenderer::Add(const Engine::Vector3& pos, const Engine::Vector3& euler,
                                  const Engine::Vector3& scale) {
    RenderItem item;
    // The index equals the place in `items`; it stays valid because single items are never
    // removed, only switched off.
    item.Index = static_cast<int32_t>(items.size());
    item.Active = true;
    item.Matrix = MakeMatrix(pos, euler, scale);
    items.push_back(item);
    itemDirty = true;
    return item.Index;
}

void GraphicsMeshRenderer::SetActive(int32_t index, bool value) {
    if (index < 0 || index >= GetItemCount()) {
        return;
    }
    RenderItem& item = items[static_cast<std::size_t>(index)];
    // Setting the same state again must not force a repack.
    if (item.Active != value) {
        item.Active = value;
        itemDirty = true;
    }
}

void GraphicsMeshRenderer::SetTransform(int32_t index, const Engine::Vector3& pos,
                                        const Engine::Vector3& euler, const Engine::Vector3& scale) {
    if (index < 0 || index >= GetItemCount()) {
        return;
    }
    RenderItem& item = items[static_cast<std::size_t>(index)];
    item.Matrix = MakeMatrix(pos, euler, scale);
    // The new matrix is already stored in the item, and switching it on marks the packing stale,
    // which copies it then.
    if (!item.Active) {
        return;
    }
    // Pending changes are packed first; otherwise indexMap could lack this item or point at
    // another item's slot.
    RefreshData();
    auto it = indexMap.find(index);
    if (it != indexMap.end()) {
        // Packed position 1500 lands in array 1, slot 477 (1500 - 1023).
        const auto p = static_cast<std::size_t>(it->second);
        (*activeMatrixList[p / BATCH_SIZE])[p % BATCH_SIZE] = item.Matrix;
    }
}

GraphicsMeshRenderer::MatrixBatch& GraphicsMeshRenderer::BatchAt(std::size_t batch) {
    while (activeMatrixList.size() <= batch) {
        if (!spareBatches.empty()) {
            activeMatrixList.push_back(std::move(spareBatches.back()));
            spareBatches.pop_back();
        } else {
            activeMatrixList.push_back(std::make_unique<MatrixBatch>());
        }
    }
    return *activeMatrixList[batch];
}

void GraphicsMeshRenderer::RefreshData() {
    if (!itemDirty) {
        return;
    }
    indexMap.clear();
    for (auto& batch : activeMatrixList) {
        // Arrays are moved to the spare list, not freed, and BatchAt takes them back. Their old
        // matrices remain, so only the first `count` slots hold valid data.
        spareBatches.push_back(std::move(batch));
    }
    activeMatrixList.clear();
    count = 0;
    for (const RenderItem& item : items) {
        if (!item.Active) {
            continue;
        }
        const auto slot = static_cast<std::size_t>(count);
        BatchAt(slot / BATCH_SIZE)[slot % BATCH_SIZE] = item.Matrix;
        indexMap[item.Index] = count;
        ++count;
        // With exactly 1023 active items the list holds two arrays, the second unused; readers
        // must go by `count`, not by the number of arrays.
        if (count % BATCH_SIZE == 0) {
            BatchAt(static_cast<std::size_t>(count / BATCH_SIZE)); // a fresh, empty array follows a full one
        }
    }
    itemDirty = false;
}

int32_t GraphicsMeshRenderer::GetPackedIndex(int32_t index) {
    RefreshData();
    auto it = indexMap.find(index);
    return it != indexMap.end() ? it->second : -1;
}

void GraphicsMeshRenderer::Render() {
    RefreshData();
    // Limits drawing to valid slots: 2000 active items give draws of 1023 and 977, and a trailing
    // unused array is skipped.
    int32_t remaining = count;
    for (const auto& batch : activeMatrixList) {
        if (remaining <= 0) {
            break;
        }
        Engine::Graphics::DrawMeshInstanced(Mesh, 0, Material, batch->data(), std::min(remaining, BATCH_SIZE),
                                            &block, false, true, 0);
        remaining -= BATCH_SIZE;
    }
}

void GraphicsMeshRenderer::Clear() {
    items.clear();
    indexMap.clear();
    for (auto& batch : activeMatrixList) {
        spareBatches.push_back(std::move(batch));
    }
    activeMatrixList.clear();
    count = 0;
    // Empty items and an empty packing already agree, so no rebuild is due.
    itemDirty = false;
}

} // namespace Quarn
