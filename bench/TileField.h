#pragma once

// The scene of the tile benchmarks: a camera looking down at a 100 x 100 field of tiles under
// the sun, and the tiles' matrices.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"

#include <vector>

namespace QuarnBench {

inline std::vector<Engine::Matrix4> MakeTileField(int tiles) {
    Engine::GameObject* cam = Engine::GameObject::Create("Camera");
    cam->GetTransform()->SetPosition({0, 60, -50});
    cam->GetTransform()->SetEulerAngles({50, 0, 0});
    cam->AddComponent<Engine::Camera>();
    Engine::GameObject::Create("Sun")
        ->AddComponent<Engine::DirectionalLight>()
        ->GetTransform()
        ->SetEulerAngles({50, -30, 0});
    std::vector<Engine::Matrix4> matrices;
    for (int i = 0; i < tiles; ++i) {
        matrices.push_back(
            Engine::Math::TRS({static_cast<float>(i % 100) - 50.0f, 0, static_cast<float>(i / 100) - 50.0f},
                              Engine::Math::Identity(), {1, 1, 1}));
    }
    return matrices;
}

} // namespace QuarnBench
