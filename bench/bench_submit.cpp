// What submitting 10,000 tiles costs the CPU, into the recording backend (no rasteriser in the
// figure): one Graphics call per 1023 tiles, one call per tile (the renderer merges them), and
// 10,000 mesh renderers in the scene (merged the same way). The counter shows the draws made.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"
#include "engine/render/null/RecordingBackend.h"

#include "TileField.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace Engine;

namespace {

constexpr int TILES = 10000;

// A camera, a sun and a recording renderer; the scene is emptied when it ends.
struct SubmitWorld {
    std::unique_ptr<Renderer> renderer;
    MeshPtr mesh = Primitives::RoundedSlab({0.95f, 0.3f, 0.95f}, 0.1f);
    MaterialPtr material = MakeMaterial(Shaders::LIT, {0.5f, 0.8f, 0.3f, 1});
    std::vector<Matrix4> tiles;

    SubmitWorld() {
        Runtime::Reset();
        Screen::SetResolution(540, 1140, false);
        renderer = std::make_unique<Renderer>(std::make_unique<RecordingBackend>());
        tiles = QuarnBench::MakeTileField(TILES);
    }
    ~SubmitWorld() {
        renderer.reset();
        Runtime::Reset();
    }
    void Count(benchmark::State& state) const {
        state.counters["drawCalls"] = renderer->GetStats().drawCalls;
        state.counters["glCalls"] = renderer->GetStats().glCalls;
        state.SetItemsProcessed(state.iterations() * TILES);
    }
};

void BM_SubmitTilesInstanced(benchmark::State& state) {
    SubmitWorld w;
    for (auto _ : state) {
        for (int first = 0; first < TILES; first += Graphics::MAX_INSTANCES) {
            const int count = std::min(Graphics::MAX_INSTANCES, TILES - first);
            Graphics::DrawMeshInstanced(w.mesh, 0, w.material, w.tiles.data() + first, count);
        }
        w.renderer->Render();
    }
    w.Count(state);
}
BENCHMARK(BM_SubmitTilesInstanced)->Unit(benchmark::kMicrosecond);

void BM_SubmitTilesOneCallEach(benchmark::State& state) {
    SubmitWorld w;
    for (auto _ : state) {
        for (int i = 0; i < TILES; ++i) {
            Graphics::DrawMeshInstanced(w.mesh, 0, w.material, &w.tiles[static_cast<size_t>(i)], 1);
        }
        w.renderer->Render();
    }
    w.Count(state);
}
BENCHMARK(BM_SubmitTilesOneCallEach)->Unit(benchmark::kMicrosecond);

void BM_SubmitTilesAsRenderers(benchmark::State& state) {
    SubmitWorld w;
    for (const Matrix4& m : w.tiles) {
        GameObject* tile = GameObject::Create("Tile");
        tile->GetTransform()->SetPosition(Vector3(m[3]));
        tile->AddComponent<MeshFilter>(w.mesh);
        tile->AddComponent<MeshRenderer>(w.material);
    }
    for (auto _ : state) {
        w.renderer->Render();
    }
    w.Count(state);
}
BENCHMARK(BM_SubmitTilesAsRenderers)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
