#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/holes/HoleViewDefinedBase.h"

#include <array>

namespace Engine {
class GameObject;
class MeshRenderer;
} // namespace Engine

namespace Quarn {

// A hole view of two stacked quads drawn from 4 x 4 atlases: a rock layer whose pit deepens
// and a leaf layer that opens, each frame picked by the "_UvOffset" of its own property block
// (so every hole shares the materials), and the opening node HoleScale that widens with the
// dug fraction. The families differ only in their frame tables.
class HoleAtlasView : public HoleViewDefinedBase {
public:
    // Name of the shader input that shifts the atlas coordinates.
    static constexpr const char* UV_OFFSET = "_UvOffset";
    // Seconds the close and the regrowth take.
    static constexpr float TWEEN_TIME = 2.0f;

    // The frames of one band of the dug fraction.
    struct Frame {
        Engine::Vector2 rock; // rock layer offset
        Engine::Vector2 leaf; // leaf layer offset
    };
    // One frame for each band: below 0.2, 0.2 to 0.4, 0.4 to 0.6, 0.6 to 0.8, 0.8 to 1, 1 up.
    using FrameTable = std::array<Frame, 6>;

    // Declares the fields every family shares on its registration.
    template <class View, class Builder> static void RegisterFields(Builder&& builder) {
        builder.Field("HoleScale", &View::HoleScale)
            .Field("Rock", &View::Rock)
            .Field("Leaf", &View::Leaf)
            .Field("leafOffsetx", &View::leafOffsetx)
            .Field("leafOffsety", &View::leafOffsety)
            .Field("rockOffsetx", &View::rockOffsetx)
            .Field("rockOffsety", &View::rockOffsety);
    }

    bool WantsFrameCalls() const override { return false; }
    void RemapReferences(const Engine::ObjectRemap& remap) override;
    // Finds the layer renderers and shows the fresh frames.
    void Start() override;
    // Picks the frames of `value`'s band and scales the opening to `value`.
    void SetPercent(float value) override;
    // Scales the object to nothing in two seconds, then deactivates it.
    void Close() override;
    // Activates the object, shows the fresh frames and grows it back to `scale` in two seconds.
    void Reborn(const Engine::Vector3& scale) override;
    // The band of `value` in the frame tables (0 to 5).
    static int Band(float value);
    // This family's frame table.
    virtual const FrameTable& Frames() const = 0;

    float leafOffsetx = 0;                     // leaf layer's current offset
    float leafOffsety = 0;                     // leaf layer's current offset
    float rockOffsetx = 0;                     // rock layer's current offset
    float rockOffsety = 0;                     // rock layer's current offset
    Engine::Ref<Engine::GameObject> HoleScale; // the opening
    Engine::Ref<Engine::GameObject> Rock;      // rock layer quad
    Engine::Ref<Engine::GameObject> Leaf;      // leaf layer quad

private:
    void FindRenderers();
    static void Apply(Engine::MeshRenderer* renderer, Engine::MaterialPropertyBlock& block,
                      const Engine::Vector2& offset);

    Engine::Ref<Engine::MeshRenderer> leafRenderer;  // Leaf's renderer
    Engine::Ref<Engine::MeshRenderer> rockRenderer;  // Rock's renderer
    Engine::MaterialPropertyBlock leafPropertyBlock; // the leaf layer's own inputs
    Engine::MaterialPropertyBlock rockPropertyBlock; // the rock layer's own inputs
};

} // namespace Quarn
