// Framework costs that show at boot and world changes: reading a template, cloning it from
// the cache, and a frame that completes a preload-sized batch of asset loads.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "framework/assets/ComponentRegistry.h"
#include "framework/assets/EngineComponents.h"
#include "framework/assets/ObjectTreeReader.h"
#include "framework/resource/ResourceComponent.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// A building-sized template: a root with 40 children, each with a transform and a child.
std::string TemplateJson() {
    // Builds 81 objects in all: the root, 40 parts and one "Mesh" under each part.
    std::string json = R"({"name": "Shop", "children": [)";
    for (int i = 0; i < 40; ++i) {
        // A comma goes before each part but the first, as JSON allows none after the last.
        json += (i ? "," : "");
        // The raw strings are cut around the index to give "Part0" to "Part39"; the line break
        // inside the second one is plain JSON white space.
        json += R"({"name": "Part)" + std::to_string(i) +
                R"(", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
                   "children": [{"name": "Mesh"}]})";
    }
    return json + "]}";
}

void BM_ReadTemplate(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Framework::ComponentRegistry registry;
    Framework::RegisterEngineComponents(registry);
    const std::string json = TemplateJson();
    // The bytes are made once, so the loop times reading and not building the text.
    const std::vector<uint8_t> bytes(json.begin(), json.end());
    for (auto _ : state) {
        auto result =
            Framework::ObjectTreeReader(registry, nullptr).ReadTemplate("Assets/Game/Shop.prefab", bytes);
        benchmark::DoNotOptimize(result.roots.data());
        // Destroying the tree is part of the measured time; without it 81 objects would stay
        // behind with each pass.
        Engine::GameObject::DestroyImmediate(result.roots.at(0));
    }
    Engine::Runtime::Reset();
}
BENCHMARK(BM_ReadTemplate);

void BM_LoadAssetBatch(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    auto* resource = Engine::GameObject::Create("Resource")->AddComponent<Framework::ResourceComponent>();
    resource->SetAssetRoot(std::string(QUARN_SOURCE_DIR) + "/assets");
    // One tick before the loop keeps the component's first frame out of the figures.
    Engine::Runtime::Tick(1.0f / 60);
    size_t done = 0;
    Framework::LoadAssetCallbacks callbacks;
    // The callback holds a reference to the counter, which therefore has to outlive the requests.
    callbacks.success = [&done](const std::string&, Framework::AssetBytes, float, const void*) { ++done; };
    for (auto _ : state) {
        for (int i = 0; i < 40; ++i) {
            // All 40 requests name the same file and differ only in the number passed with them.
            // Both the requests and the tick after them are timed.
            resource->LoadAsset("Assets/Game/Configs/DefaultDictionary.xml", i, callbacks);
        }
        Engine::Runtime::Tick(1.0f / 60);
    }
    benchmark::DoNotOptimize(done);
    Engine::Runtime::Reset();
}
BENCHMARK(BM_LoadAssetBatch);

} // namespace

BENCHMARK_MAIN();
