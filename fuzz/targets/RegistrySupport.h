#pragma once

#include "FuzzSupport.h"

#include "app/GameComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "framework/assets/AssetFormatError.h"
#include "framework/assets/ComponentRegistry.h"
#include "framework/assets/EngineComponents.h"
#include "framework/assets/ReadContext.h"
#include "framework/resource/ResourceComponent.h"

#include <cstdlib>
#include <map>
#include <typeindex>
#include <utility>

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
            r->Memoize<Engine::Mesh>();
            r->Memoize<Engine::Texture>();
            r->Memoize<Engine::Sprite>();
            r->Memoize<Engine::Material>();
            return r;
        }();
        static Engine::Ref<Framework::ResourceComponent> alive;
        if (!alive) {
            Engine::GameObject* holder = Engine::GameObject::Create("Resource");
            Engine::GameObject::DontDestroyOnLoad(holder);
            shared->resource = holder->AddComponent<Framework::ResourceComponent>();
            shared->resource->SetAssetRoot(AssetRoot());
            shared->decoded.clear();
            alive = shared->resource;
            // Scene objects must go before the engine's own statics, which exist by now.
            static const bool cleanup = std::atexit([] { Engine::Runtime::Reset(); }) == 0;
            (void)cleanup;
        }
        return *shared;
    }

    // Reads `bytes` as an asset of type A through the loader the game registers (never the
    // memo: the input is not a shipped file); format errors are the expected answer to bad input.
    template <class A>
    std::shared_ptr<void> Load(const std::string& name, const std::vector<uint8_t>& bytes) {
        const auto found = originals.find(std::type_index(typeid(A)));
        const auto* load =
            found != originals.end() ? &found->second : registry.FindAssetLoader(std::type_index(typeid(A)));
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

private:
    struct Decoded {
        Framework::AssetBytes bytes; // held, so the resource manager keeps handing out these
        std::shared_ptr<void> asset;
    };

    // Shipped meshes, textures and materials are decoded once, not again for every input that
    // names one (a digger model per input cost more than the tree around it; those readers have
    // harnesses of their own). The memo holds the file's bytes, which keeps the resource
    // manager's copy alive, and answers only when the loader is handed that very copy: a hit is
    // always the same file's asset.
    template <class A> void Memoize() {
        const std::type_index type(typeid(A));
        const auto* load = registry.FindAssetLoader(type);
        if (!load) {
            return;
        }
        const Framework::ComponentRegistry::AssetLoader inner = *load;
        originals[type] = inner;
        const auto sharing = registry.IsSharedAssetType(type) ? Framework::AssetSharing::Shared
                                                              : Framework::AssetSharing::PerRead;
        registry.RegisterAssetType<A>(
            [this, inner, type](const std::string& name, const std::vector<uint8_t>& bytes,
                                Framework::ReadContext& ctx) -> std::shared_ptr<A> {
                Framework::AssetBytes file =
                    resource ? resource->ReadAssetBytes(name.substr(0, name.find('#')), nullptr) : nullptr;
                if (file.get() != &bytes) {
                    return std::static_pointer_cast<A>(inner(name, bytes, ctx));
                }
                Decoded& slot = decoded[{type, name}];
                if (slot.bytes != file || !slot.asset) {
                    slot = {std::move(file), inner(name, bytes, ctx)};
                }
                return std::static_pointer_cast<A>(slot.asset);
            },
            sharing);
    }

    std::map<std::type_index, Framework::ComponentRegistry::AssetLoader> originals;
    std::map<std::pair<std::type_index, std::string>, Decoded> decoded;
};

} // namespace QuarnFuzz
