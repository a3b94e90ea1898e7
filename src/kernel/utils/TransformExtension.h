#pragma once

#include <string_view>
#include <vector>

namespace Engine {
class Transform;
}

namespace Kernel {

// Hierarchy helpers on transforms.
struct TransformExtension {
    // Local position 0, rotation identity, scale 1.
    static void Reset(Engine::Transform* transform);
    // Depth-first search by object name: the transform itself, else each child in order
    // (the child, then its subtree); null when nothing matches.
    static Engine::Transform* FindTree(Engine::Transform* transform, std::string_view name);
    // Appends every descendant, depth first, a child before its own descendants.
    static void ToArray(Engine::Transform* transform, std::vector<Engine::Transform*>& list);
};

} // namespace Kernel
