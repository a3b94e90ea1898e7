// Cooked templates and scenes (the .qtree files the build writes beside loose trees, and the
// trees of a pack), the whole file as the input. The first byte picks what reads it: the cooked
// reader alone, or the tree reader building a template or a scene from it with the game's full
// component registry.
#include "FuzzTargets.h"
#include "RegistrySupport.h"

#include "engine/core/Scene.h"
#include "framework/assets/ObjectTreeReader.h"
#include "framework/resource/CookedTree.h"

namespace {

// Destroys what a read built, so every input starts from the same world.
void DestroyAll(const Framework::ObjectTreeResult& result) {
    for (Engine::GameObject* root : result.roots) {
        Engine::GameObject::DestroyImmediate(root);
    }
}

} // namespace

int QuarnFuzz::FuzzCookedTree(const uint8_t* data, size_t size) {
    QuarnFuzz::Quiet();
    const QuarnFuzz::Input in = QuarnFuzz::Split(data, size);
    if (in.selector % 3 == 0) {
        std::string error;
        Framework::CookedTree::ReadPacked(in.bytes, &error);
        return 0;
    }
    QuarnFuzz::Registry& shared = QuarnFuzz::Registry::Get();
    const Framework::ObjectTreeReader reader(shared.registry, shared.resource);
    if (in.selector % 3 == 1) {
        DestroyAll(reader.ReadTemplate("Assets/Game/Fuzz.prefab", in.bytes));
        return 0;
    }
    // One scene emptied after each input, as the text trees' harness keeps it.
    Engine::Scene* scene = Engine::SceneManager::FindScene("FuzzCooked");
    if (!scene) {
        scene = Engine::SceneManager::CreateScene("FuzzCooked");
    }
    DestroyAll(reader.ReadScene("Assets/Game/Fuzz.scene", in.bytes, *scene));
    return 0;
}
