// Drawing 10,000 tiles: one instanced draw per 1023 tiles against one draw per tile,
// through the GL backend in an off-screen context. Skips when no GL context can be made.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Graphics.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"
#include "engine/render/gl/GlBackend.h"

#include "TileField.h"
#include <SDL.h>

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace Engine;

namespace {

// Measures a whole frame of a tile field drawn through OpenGL, once in large instanced batches and
// once with a call per tile. Both benchmarks share one lazily made world, queue their draws,
// render, and then present inside the timed loop, so the figure includes the rasteriser's work. If
// the world has no renderer they skip.
constexpr int TILES = 10000;

// The off-screen window, context and renderer for every benchmark of the run.
struct GlWorld {
    // Declared before the renderer so that it is destroyed after it, while the GL objects may
    // still need the context.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    MeshPtr mesh = Primitives::RoundedSlab({0.95f, 0.3f, 0.95f}, 0.1f);
    MaterialPtr material = MakeMaterial(Shaders::LIT, {0.5f, 0.8f, 0.3f, 1});
    std::vector<Matrix4> tiles;

    GlWorld() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // Each early return leaves renderer null, which is what Ok() tests.
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            return;
        }
        WindowSettings settings;
        settings.hidden = true;
        settings.vsync = false;
        settings.width = 270;
        settings.height = 570;
        window = Window::Open(settings);
        if (!window) {
            return;
        }
        Screen::SetResolution(270, 570, false);
        renderer = std::make_unique<Renderer>(std::make_unique<GlBackend>());
        tiles = QuarnBench::MakeTileField(TILES);
        // Comes after the renderer is made, and keeps the preparation of mesh and material out of
        // the timed frames.
        Graphics::Prepare(mesh);
        Graphics::Prepare(material);
    }
    bool Ok() const { return renderer != nullptr; }
};

GlWorld& World() {
    // Built on first use and kept until the program exits, so the second benchmark reuses the same
    // context.
    static GlWorld world;
    return world;
}

void Finish() {
    World().window->Present(); // waits for the frame to finish in the software rasteriser
}

void BM_TilesInstanced(benchmark::State& state) {
    GlWorld& w = World();
    if (!w.Ok()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    for (auto _ : state) {
        for (int first = 0; first < TILES; first += Graphics::MAX_INSTANCES) {
            // With batches of 1023 the last one is short: nine full batches cover 9207 tiles and
            // leave 793.
            const int count = std::min(Graphics::MAX_INSTANCES, TILES - first);
            Graphics::DrawMeshInstanced(w.mesh, 0, w.material, w.tiles.data() + first, count);
        }
        w.renderer->Render();
        Finish();
    }
    state.SetItemsProcessed(state.iterations() * TILES);
}
BENCHMARK(BM_TilesInstanced)->Unit(benchmark::kMillisecond);

void BM_TilesOneDrawEach(benchmark::State& state) {
    GlWorld& w = World();
    if (!w.Ok()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < TILES; ++i) {
            Graphics::DrawMeshInstanced(w.mesh, 0, w.material, &w.tiles[static_cast<size_t>(i)], 1);
        }
        w.renderer->Render();
        Finish();
    }
    state.SetItemsProcessed(state.iterations() * TILES);
}
BENCHMARK(BM_TilesOneDrawEach)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
