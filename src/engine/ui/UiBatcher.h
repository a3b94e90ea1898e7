#pragma once

#include "engine/render/UiDrawList.h"
#include "engine/ui/UiMesh.h"

namespace Engine {

// Fills a UI draw list with every visible graphic of every canvas, in draw order, merging
// neighbouring graphics that share texture, clip and flags into one command.
class UiBatcher {
public:
    // Clears `list` and fills it.
    void Build(UiDrawList& list);

private:
    UiMesh m_Scratch;
};

} // namespace Engine
