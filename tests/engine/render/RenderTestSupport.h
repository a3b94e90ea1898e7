/*
 * Gives render tests a world, a screen of fixed size and a renderer whose backend records draws
 * instead of showing them. Tests place cameras and objects, run a step, then read the records
 * through Recorded().
 */
#pragma once

#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/null/RecordingBackend.h"

#include <memory>

namespace QuarnTest {

// A world with a recording renderer and a 540x1140 screen.
class RenderTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::Screen::SetResolution(540, 1140, false);
        renderer = std::make_unique<Engine::Renderer>(std::make_unique<Engine::RecordingBackend>());
    }
    void TearDown() override {
        // The renderer goes before the world is torn down, the reverse of the order in SetUp.
        renderer.reset();
        WorldTest::TearDown();
    }
    // The renderer owns the backend, so this reference must not be used after TearDown.
    Engine::RecordingBackend& Recorded() { return renderer->GetBackendAs<Engine::RecordingBackend>(); }
    // A camera at `position` looking along +z.
    Engine::Camera* MakeCamera(const Engine::Vector3& position = {0, 0, 0}, float depth = 0) {
        Engine::GameObject* go = Engine::GameObject::Create("Camera");
        go->GetTransform()->SetPosition(position);
        auto* camera = go->AddComponent<Engine::Camera>();
        camera->depth = depth;
        return camera;
    }

    std::unique_ptr<Engine::Renderer> renderer;
};

} // namespace QuarnTest
