#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <functional>
#include <glm/gtc/type_precision.hpp>
#include <vector>

namespace Engine {

// One corner of a UI triangle: screen pixels (origin bottom-left, y up), texture coordinates
// (v = 0 at the bottom of the image) and a colour multiplied into the texture.
struct UiVertex {
    Vector2 position;
    Vector2 uv;
    glm::u8vec4 color;
};

// A run of indices drawn with one texture, scissor and flags.
struct UiDrawCommand {
    TexturePtr texture; // null: plain white
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    glm::ivec4 clip{0, 0, 0, 0};   // x, y, width, height in pixels (bottom-left origin); width 0: no clip
    bool grey = false;             // draw desaturated (the "_Gray" material flag)
    bool alphaOnlyTexture = false; // texture's red channel is coverage (font atlases)
};

// Everything the UI draws in one frame, in back-to-front order. Built by the UI layer,
// drawn by the render backend over the 3D scene in one pass.
struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    // Bumped by the builder whenever the contents change, so that a backend can keep what
    // it uploaded while the list stays the same.
    uint64_t version = 0;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        ++version;
    }
};

// The hand-over point between the UI layer (which registers a builder) and the render
// backend (which asks for the list once per drawn frame). One builder at a time; it may keep
// the list's contents from the last frame when nothing changed.
class UiOverlay {
public:
    using Builder = std::function<void(UiDrawList&)>;
    static void SetBuilder(Builder builder) { Slot() = std::move(builder); }
    // Brings `list` up to date; leaves it empty when no UI is registered.
    static void Build(UiDrawList& list) {
        if (Slot()) {
            Slot()(list);
        } else if (!list.commands.empty()) {
            list.Clear();
        }
    }

private:
    static Builder& Slot() {
        static Builder builder;
        return builder;
    }
};

} // namespace Engine
