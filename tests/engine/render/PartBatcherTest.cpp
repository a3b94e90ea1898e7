#include "engine/render/PartBatcher.h"

#include "engine/render/Primitives.h"
#include "engine/render/Shaders.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// A part whose mesh changes every frame makes a new joined mesh every frame: old ones go, but
// never one that a draw of this frame still points at.
TEST(PartBatcherTest, JoinedMeshesAreKeptBoundedAndNeverDroppedWhileInUse) {
    const MeshPtr box = Primitives::Box();
    const MeshPtr changing = Primitives::Box();
    const MaterialPtr material = MakeMaterial(Shaders::LIT, {1, 1, 1, 1});
    DrawItem items[2];
    items[0].mesh = box.get();
    items[1].mesh = changing.get();
    for (DrawItem& item : items) {
        item.material = material.get();
    }
    PartBatcher batcher;
    for (int frame = 0; frame < 100; ++frame) {
        changing->SetData(std::vector<MeshVertex>(changing->GetVertices()),
                          std::vector<uint32_t>(changing->GetIndices()));
        const DrawItem joined = batcher.Join(items, 2);
        EXPECT_EQ(joined.instanceCount, 2);
        EXPECT_TRUE(joined.mesh->HasParts());
        batcher.EndFrame();
    }
    EXPECT_LE(batcher.GetKeptCount(), PartBatcher::MAX_KEPT);

    // Many joins in one frame all stay valid until the frame is over.
    std::vector<const Mesh*> joinedThisFrame;
    for (size_t i = 0; i < PartBatcher::MAX_KEPT + 8; ++i) {
        changing->SetData(std::vector<MeshVertex>(changing->GetVertices()),
                          std::vector<uint32_t>(changing->GetIndices()));
        joinedThisFrame.push_back(batcher.Join(items, 2).mesh);
    }
    for (const Mesh* mesh : joinedThisFrame) {
        EXPECT_EQ(mesh->GetIndices().size(), box->GetIndices().size() * 2); // still alive, still whole
    }
    EXPECT_GE(batcher.GetKeptCount(), PartBatcher::MAX_KEPT + 8);
}

} // namespace
