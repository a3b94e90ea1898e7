#pragma once

#include "FuzzSupport.h"

#include "app/GameComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "framework/assets/AssetFormatError.h"
#include "framework/assets/ComponentRegistry.h"
#include "framework/assets/EngineComponents.h"
#include "framework/assets/ReadContext.h"
#include "framework/resource/ResourceComponent.h"

#include <cstdlib>
#include <typeindex>

namespace QuarnFuzz {

// The game's full component registry and a resource manager on the shipped assets, made once.
// The resource manager is remade when a world reset took it (the test suite resets between
// tests); the registry stays.
struct Registry {
    Framework::ComponentRegistry registry;
    Framework::ResourceComponent* resource = nullptr;

    static Registry& Get() {
        static Registry* shared = [] {
            Quiet();
            auto* r = new Registry();
            Framework::RegisterEngineComponents(r->registry);
            Game::GameComponents::RegisterAll(r->registry);
            return r;
        }();
        static Engine::Ref<Framework::ResourceComponent> alive;
        if (!alive) {
            Engine::GameObject* holder = Engine::GameObject::Create("Resource");
            Engine::GameObject::DontDestroyOnLoad(holder);
            shared->resource = holder->AddComponent<Framework::ResourceComponent>();
            shared->resource->SetAssetRoot(AssetRoot());
            alive = shared->resource;
            // Scene objects must go before the engine's own statics, which exist by now.
            static const bool cleanup = std::atexit([] { Engine::Runtime::Reset(); }) == 0;
            (void)cleanup;
        }
        return *shared;
    }

    // Reads `bytes` as an asset of type A through the registered loader; format errors are the
    // expected answer to bad input.
    template <class A>
    std::shared_ptr<void> Load(const std::string& name, const std::vector<uint8_t>& bytes) {
        const auto* load = registry.FindAssetLoader(std::type_index(typeid(A)));
        if (!load) {
            return nullptr;
        }
        Framework::ReadContext ctx(registry, resource);
        try {
            return (*load)(name, bytes, ctx);
        } catch (const Framework::AssetFormatError&) {
            return nullptr;
        }
    }
};

} // namespace QuarnFuzz
