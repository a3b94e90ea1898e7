#include "engine/render/Mesh.h"
#include "engine/render/null/RecordingBackend.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;

// Meshes made for a few frames (joined draws) give their backend slots back: a backend that
// has seen thousands of them holds only the slots of the live ones.
TEST(MeshSlotsTest, AMeshThatGoesAwayGivesItsSlotBackForTheNextFrame) {
    RecordingBackend backend;
    Mesh kept("kept");
    backend.Prepare(kept);
    const uint32_t keptSlot = kept.backendHandle;
    uint32_t highest = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        backend.BeginFrame(100, 100);
        auto shortLived = std::make_unique<Mesh>("joined");
        backend.Prepare(*shortLived);
        EXPECT_NE(shortLived->backendHandle, keptSlot);
        highest = std::max(highest, shortLived->backendHandle);
        backend.EndFrame();
    }
    EXPECT_LE(highest, keptSlot + 2) << "slots given back are handed out again";
    EXPECT_EQ(kept.backendHandle, keptSlot);

    // A mesh that outlives its backend has nobody to give its slot to.
    auto orphan = std::make_unique<Mesh>("orphan");
    {
        RecordingBackend gone;
        gone.Prepare(*orphan);
    }
    orphan.reset();
}
