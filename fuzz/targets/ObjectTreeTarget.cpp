// Templates and scenes (the first byte picks which) with the game's full component registry.
#include "FuzzTargets.h"
#include "RegistrySupport.h"

#include "engine/core/Scene.h"
#include "framework/assets/ObjectTreeReader.h"

int QuarnFuzz::FuzzObjectTree(const uint8_t* data, size_t size) {
    QuarnFuzz::Registry& shared = QuarnFuzz::Registry::Get();
    const QuarnFuzz::Input in = QuarnFuzz::Split(data, size);
    const Framework::ObjectTreeReader reader(shared.registry, shared.resource);
    if (in.selector % 2 == 0) {
        Framework::ObjectTreeResult result = reader.ReadTemplate("Assets/Game/Fuzz.prefab", in.bytes);
        for (Engine::GameObject* root : result.roots) {
            Engine::GameObject::DestroyImmediate(root);
        }
        return 0;
    }
    // One scene for every input, emptied after each: the scene manager keeps every scene it
    // made, unloaded or not, so a scene per input grew the heap on each run (and libFuzzer then
    // ran a leak scan after every one of them).
    // (Looked up by name: the test suite's resets between tests take the scene with them.)
    Engine::Scene* scene = Engine::SceneManager::FindScene("Fuzz");
    if (!scene) {
        scene = Engine::SceneManager::CreateScene("Fuzz");
    }
    Framework::ObjectTreeResult result = reader.ReadScene("Assets/Game/Fuzz.scene", in.bytes, *scene);
    for (Engine::GameObject* root : result.roots) {
        Engine::GameObject::DestroyImmediate(root);
    }
    return 0;
}
