#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/holes/HoleViewDefinedBase.h"
#include "game/holes/HoleViewFamilies.h"

#include <cstdint>

namespace Engine {
class GameObject;
class MeshRenderer;
} // namespace Engine
namespace Framework {
class ComponentRegistry;
}

namespace Quarn {

// A hole view of two stacked quads drawn from 4 x 4 atlases: a rock layer whose pit deepens
// and a leaf layer that opens, each frame picked by the "_UvOffset" of its own property block
// (so every hole shares the materials), and the opening node HoleScale that widens with the
// dug fraction. The template's family picks the frame table (see HoleViewFamilies).
class HoleAtlasView : public Engine::ComponentT<HoleAtlasView, HoleViewDefinedBase> {
public:
    // Name of the shader input that shifts the atlas coordinates.
    static constexpr const char* UV_OFFSET = "_UvOffset";
    // Seconds the close and the regrowth take.
    static constexpr float TWEEN_TIME = 2.0f;

    // Declares the fields for template files.
    static void Register(Framework::ComponentRegistry& registry);

    bool WantsFrameCalls() const override { return false; }
    void RemapReferences(const Engine::ObjectRemap& remap) override;
    // Finds the layer renderers and shows the fresh frames; a family that does not exist is
    // logged and shown as family 1.
    void Start() override;
    // Picks the frames of `value`'s band and scales the opening to `value`.
    void SetPercent(float value) override;
    // Scales the object to nothing in two seconds, then deactivates it.
    void Close() override;
    // Activates the object, shows the fresh frames and grows it back to `scale` in two seconds.
    void Reborn(const Engine::Vector3& scale) override;
    // The band of `value` in the frame tables (0 to 5).
    static int Band(float value);
    // This view's frame table.
    const HoleFrameTable& Frames() const;

    int32_t family = 1;                        // which look, from 1 (HoleViewFamilies)
    int32_t atlasLayer = 0;                    // the layer of the materials' atlases it shows
    float leafOffsetx = 0;                     // leaf layer's current offset
    float leafOffsety = 0;                     // leaf layer's current offset
    float rockOffsetx = 0;                     // rock layer's current offset
    float rockOffsety = 0;                     // rock layer's current offset
    Engine::Ref<Engine::GameObject> HoleScale; // the opening
    Engine::Ref<Engine::GameObject> Rock;      // rock layer quad
    Engine::Ref<Engine::GameObject> Leaf;      // leaf layer quad

private:
    void FindRenderers();
    void Apply(Engine::MeshRenderer* renderer, Engine::MaterialPropertyBlock& block,
               const Engine::Vector2& offset) const;

    Engine::Ref<Engine::MeshRenderer> leafRenderer;  // Leaf's renderer
    Engine::Ref<Engine::MeshRenderer> rockRenderer;  // Rock's renderer
    Engine::MaterialPropertyBlock leafPropertyBlock; // the leaf layer's own inputs
    Engine::MaterialPropertyBlock rockPropertyBlock; // the rock layer's own inputs
};

} // namespace Quarn
