#include "engine/render/PartBatcher.h"

#include "engine/core/AllocationCounter.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shaders.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace Engine;

namespace {

// Two items of one material; the second's mesh is made anew (a new version) by Change().
struct TwoParts {
    MeshPtr first;
    MeshPtr changing;
    MaterialPtr material = MakeMaterial(Shaders::LIT, {1, 1, 1, 1});
    DrawItem items[2];

    explicit TwoParts(size_t vertices = 0) {
        first = vertices ? Sized(vertices) : Primitives::Box();
        changing = vertices ? Sized(vertices) : Primitives::Box();
        items[0].mesh = first.get();
        items[1].mesh = changing.get();
        for (DrawItem& item : items) {
            item.material = material.get();
        }
    }
    static MeshPtr Sized(size_t vertices) {
        auto mesh = std::make_shared<Mesh>("Sized");
        mesh->SetData(std::vector<MeshVertex>(vertices), {0, 1, 2});
        return mesh;
    }
    void Change() {
        changing->SetData(std::vector<MeshVertex>(changing->GetVertices()),
                          std::vector<uint32_t>(changing->GetIndices()));
    }
};

// A part whose mesh changes every frame makes a new joined mesh every frame: old ones go, but
// never one that a draw of this frame still points at.
TEST(PartBatcherTest, JoinedMeshesAreKeptBoundedAndNeverDroppedWhileInUse) {
    TwoParts parts;
    PartBatcher batcher;
    for (int frame = 0; frame < 100; ++frame) {
        parts.Change();
        DrawItem joined;
        ASSERT_TRUE(batcher.Join(parts.items, 2, joined)) << "frame " << frame;
        EXPECT_EQ(joined.instanceCount, 2);
        EXPECT_TRUE(joined.mesh->HasParts());
        batcher.EndFrame();
    }
    EXPECT_LE(batcher.GetKeptCount(), PartBatcher::MAX_KEPT);

    // One frame makes a few new joined meshes; they all stay valid until the frame is over, and
    // the runs past the budget are drawn as they are, until the next frame.
    std::vector<const Mesh*> joinedThisFrame;
    for (int i = 0; i < PartBatcher::MAX_BUILDS_A_FRAME; ++i) {
        parts.Change();
        DrawItem joined;
        ASSERT_TRUE(batcher.Join(parts.items, 2, joined));
        joinedThisFrame.push_back(joined.mesh);
    }
    parts.Change();
    DrawItem untouched;
    EXPECT_FALSE(batcher.Join(parts.items, 2, untouched));
    EXPECT_EQ(untouched.mesh, nullptr);
    for (const Mesh* mesh : joinedThisFrame) {
        EXPECT_EQ(mesh->GetIndices().size(), parts.first->GetIndices().size() * 2); // alive and whole
    }
    batcher.EndFrame();
    EXPECT_TRUE(batcher.Join(parts.items, 2, untouched));
}

// Joins that keep changing (parts coming into view and going) fill forgotten meshes again:
// once the batcher holds all it may, a new join takes nothing from the heap, and what it
// draws is the parts it was given.
TEST(PartBatcherTest, ANewJoinRefillsAForgottenMeshWithoutAskingTheHeap) {
    TwoParts parts;
    PartBatcher batcher;
    const size_t joinedIndices = parts.first->GetIndices().size() * 2;
    for (int frame = 0; frame < 200; ++frame) {
        parts.Change(); // the test's own allocations
        const uint64_t before = AllocationCounter::GetThisThread();
        DrawItem joined;
        ASSERT_TRUE(batcher.Join(parts.items, 2, joined)) << "frame " << frame;
        batcher.EndFrame();
        const uint64_t allocations = AllocationCounter::GetThisThread() - before;
        ASSERT_EQ(joined.mesh->GetIndices().size(), joinedIndices);
        ASSERT_EQ(joined.mesh->GetPartNumbers().size(), parts.first->GetVertices().size() * 2);
        if (frame > static_cast<int>(PartBatcher::MAX_KEPT) + 2) {
            EXPECT_EQ(allocations, 0u) << "frame " << frame;
        }
    }
    EXPECT_LE(batcher.GetKeptVertices(), PartBatcher::MAX_KEPT_VERTICES);
}

// Big parts that change every frame: the kept meshes never hold more than their share of
// vertices, and a frame whose own meshes fill it draws the rest unjoined.
TEST(PartBatcherTest, KeptVerticesStayWithinTheirBound) {
    TwoParts parts(PartBatcher::MAX_VERTICES / 2);
    PartBatcher batcher;
    for (int frame = 0; frame < 40; ++frame) {
        for (int run = 0; run < PartBatcher::MAX_BUILDS_A_FRAME; ++run) {
            parts.Change();
            DrawItem joined;
            batcher.Join(parts.items, 2, joined);
            EXPECT_LE(batcher.GetKeptVertices(), PartBatcher::MAX_KEPT_VERTICES);
        }
        batcher.EndFrame();
    }
    EXPECT_GT(batcher.GetKeptVertices(), PartBatcher::MAX_KEPT_VERTICES / 2);
}

// A run that can't be joined stays item by item, and the caller's per-item data follows the
// items as they move down.
TEST(PartBatcherTest, JoinRunsMovesItemsDownAndLeavesUnjoinedRunsWhole) {
    TwoParts early; // joined before the frame's budget ran out
    TwoParts late;  // its own material: a run of its own
    PartBatcher batcher;
    DrawItem joined;
    ASSERT_TRUE(batcher.Join(early.items, 2, joined));
    for (int i = 1; i < PartBatcher::MAX_BUILDS_A_FRAME; ++i) {
        late.Change();
        ASSERT_TRUE(batcher.Join(late.items, 2, joined));
    }
    late.Change();
    DrawItem items[4] = {early.items[0], early.items[1], late.items[0], late.items[1]};
    std::vector<std::pair<size_t, size_t>> moves;
    const size_t left =
        batcher.JoinRuns(items, 4, false, [&](size_t from, size_t to) { moves.emplace_back(from, to); });
    ASSERT_EQ(left, 3u);
    EXPECT_EQ(items[0].instanceCount, 2);
    EXPECT_TRUE(items[0].mesh->HasParts());
    EXPECT_EQ(items[1].mesh, late.first.get());
    EXPECT_EQ(items[2].mesh, late.changing.get());
    EXPECT_EQ(moves, (std::vector<std::pair<size_t, size_t>>{{0, 0}, {2, 1}, {3, 2}}));
}

} // namespace
