#include "game/holes/HoleAtlasView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/assets/ComponentRegistry.h"

namespace Quarn {

namespace {

// Upper bounds of the first five bands; single-precision, as the tables give them.
constexpr std::array<float, 5> BAND_TOPS = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};

} // namespace

void HoleAtlasView::Register(Framework::ComponentRegistry& registry) {
    registry.Register<HoleAtlasView>("HoleAtlasView")
        .Field("family", &HoleAtlasView::family)
        .Field("atlasLayer", &HoleAtlasView::atlasLayer)
        .Field("HoleScale", &HoleAtlasView::HoleScale)
        .Field("Rock", &HoleAtlasView::Rock)
        .Field("Leaf", &HoleAtlasView::Leaf)
        .Field("leafOffsetx", &HoleAtlasView::leafOffsetx)
        .Field("leafOffsety", &HoleAtlasView::leafOffsety)
        .Field("rockOffsetx", &HoleAtlasView::rockOffsetx)
        .Field("rockOffsety", &HoleAtlasView::rockOffsety);
}

const HoleFrameTable& HoleAtlasView::Frames() const {
    return HoleViewFamilies::Frames(HoleViewFamilies::Has(family) ? family : 1);
}

// The cached renderers are not remapped; Start looks them up from the remapped layers.
void HoleAtlasView::RemapReferences(const Engine::ObjectRemap& remap) {
    remap.Apply(HoleScale);
    remap.Apply(Rock);
    remap.Apply(Leaf);
}

void HoleAtlasView::Start() {
    if (!HoleViewFamilies::Has(family)) {
        Engine::Log::Error("hole view of '{0}' names family {1}, which does not exist: family 1 is shown",
                           GetGameObject()->GetName(), family);
    }
    leafPropertyBlock.Clear();
    rockPropertyBlock.Clear();
    FindRenderers();
    SetPercent(0);
}

void HoleAtlasView::FindRenderers() {
    if (Engine::GameObject* leaf = Leaf.Get()) {
        leafRenderer = leaf->GetComponent<Engine::MeshRenderer>();
    }
    if (Engine::GameObject* rock = Rock.Get()) {
        rockRenderer = rock->GetComponent<Engine::MeshRenderer>();
    }
}

int HoleAtlasView::Band(float value) {
    int band = 0;
    // A limit belongs to the band above it: 0.19 gives 0, 0.2 gives 1 and 1.0 gives 5. A NaN fails
    // each comparison and also gives 5, still inside the table.
    while (band < static_cast<int>(BAND_TOPS.size()) && !(value < BAND_TOPS[band])) {
        ++band;
    }
    return band;
}

void HoleAtlasView::SetPercent(float value) {
    // A stroke can land before the view's first frame: find the layers on demand.
    if (!leafRenderer || !rockRenderer) {
        FindRenderers();
    }
    const HoleFrame& frame = Frames()[Band(value)];
    rockOffsetx = frame.rock.x;
    rockOffsety = frame.rock.y;
    leafOffsetx = frame.leaf.x;
    leafOffsety = frame.leaf.y;
    if (Engine::GameObject* opening = HoleScale.Get()) {
        opening->GetTransform()->SetLocalScale(Engine::Vector3(value));
    }
    Apply(rockRenderer.Get(), rockPropertyBlock, frame.rock);
    Apply(leafRenderer.Get(), leafPropertyBlock, frame.leaf);
}

void HoleAtlasView::Apply(Engine::MeshRenderer* renderer, Engine::MaterialPropertyBlock& block,
                          const Engine::Vector2& offset) const {
    block.SetVector(UV_OFFSET, Engine::Vector4(offset.x, offset.y, 0.0f, static_cast<float>(atlasLayer)));
    if (renderer) {
        renderer->SetPropertyBlock(block);
    }
}

void HoleAtlasView::Close() {
    // The object may be destroyed during the two seconds, so the callback holds a Ref and tests
    // it.
    Engine::Ref<Engine::GameObject> self = GetGameObject();
    Engine::Tweens::Scale(GetTransform(), Engine::Vector3(0.0f), TWEEN_TIME)->OnComplete([self]() {
        if (Engine::GameObject* obj = self.Get()) {
            obj->SetActive(false);
        }
    });
}

void HoleAtlasView::Reborn(const Engine::Vector3& scale) {
    // A close still shrinking would hide the fresh hole when it ends: the regrowth replaces it.
    Engine::Tweens::Kill(GetTransform());
    GetGameObject()->SetActive(true);
    // This resets the frames and the opening; the object's own scale grows from wherever the close
    // left it.
    SetPercent(0);
    Engine::Tweens::Scale(GetTransform(), scale, TWEEN_TIME);
}

} // namespace Quarn
