// quarn: the game's one program. For now it opens an empty lit scene; the game replaces it.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shaders.h"

#include <string>

namespace {

using namespace Engine;

void AddShape(const char* name, const MeshPtr& mesh, const Color& color, const Vector3& position) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    go->AddComponent<MeshFilter>(mesh);
    go->AddComponent<MeshRenderer>(MakeMaterial(Shaders::LIT, color));
}

// A camera looking down at a sunny patch of ground.
void BuildEmptyScene() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->GetTransform()->SetPosition({0, 14, -12});
    cameraObject->GetTransform()->SetEulerAngles({48, 0, 0});
    cameraObject->AddComponent<Camera>();

    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<DirectionalLight>();

    AddShape("Ground", Primitives::RoundedSlab({10, 0.5f, 10}, 0.6f), {0.55f, 0.8f, 0.35f, 1},
             {0, -0.25f, 0});
    AddShape("Box", Primitives::Box(), {0.95f, 0.6f, 0.2f, 1}, {0, 0.5f, 0});
    Graphics::PrepareBuiltInShaders();
}

} // namespace

int main(int argc, char** argv) {
    Engine::AppOptions options;
    std::string error;
    if (!Engine::Application::ParseArguments(argc, argv, options, error)) {
        Engine::Log::Error("{}", error);
        Engine::Log::Error("usage: quarn [--headless] [--frames N] [--size WxH] [--screenshot FILE]");
        return 2;
    }
    int code = 1;
    {
        Engine::Application app(options);
        if (app.Start()) {
            Engine::Log::Info("Quarn starting");
            BuildEmptyScene();
            code = app.Run();
            Engine::Runtime::Reset();
            Engine::Log::Info("Quarn stopped");
        }
    }
    return code;
}
