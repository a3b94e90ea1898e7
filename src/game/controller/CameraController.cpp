/*
 * Makes the camera rig follow a point by adding the offset measured once in Init to the position
 * given each frame. Init must run first, since Update does nothing until it has stored a rig root.
 */
#include "game/controller/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Quarn {

void CameraController::Init(Engine::Transform* playerTransform) {
    // Without a player the offset is measured from the world origin.
    Engine::Vector3 playerPos = playerTransform ? playerTransform->GetPosition() : Engine::Vector3(0.0f);
    Engine::Camera* main = Engine::Camera::GetMain();
    if (!main) {
        main = CreateDefaultRig(playerPos);
    }
    camera = main;
    // The topmost ancestor is moved, so a camera nested under other objects keeps its place within
    // the rig.
    Engine::Transform* owner = main->GetTransform()->GetRoot();
    cameraOwner = owner;
    offset = owner->GetPosition() - playerPos;
    cameraEuler = owner->GetEulerAngles();
}

void CameraController::Update(float /*delta*/, const Engine::Vector3& pos) {
    Engine::Transform* owner = cameraOwner.Get();
    if (!owner) {
        return;
    }
    // The y of `pos` is left out, so the view does not bob with the player's height.
    owner->SetPosition({offset.x + pos.x, offset.y, offset.z + pos.z});
}

Engine::Camera* CameraController::GetCamera() const {
    return camera.Get();
}

Engine::Transform* CameraController::GetCameraOwner() const {
    return cameraOwner.Get();
}

Engine::Camera* CameraController::CreateDefaultRig(const Engine::Vector3& playerPos) {
    // A portrait phone sees more depth than width: look down steeply from behind so the
    // platforms ahead of the digger fill the screen.
    Engine::GameObject* root = Engine::GameObject::Create("CameraRig");
    // Init then measures exactly DEFAULT_OFFSET, because the root stands that far from the player.
    root->GetTransform()->SetPosition(playerPos + DEFAULT_OFFSET);
    root->GetTransform()->SetEulerAngles({DEFAULT_PITCH, 0.0f, 0.0f});
    Engine::GameObject* eye = Engine::GameObject::Create("Main Camera", root->GetTransform());
    auto* cam = eye->AddComponent<Engine::Camera>();
    cam->fieldOfView = 40.0f;
    Engine::Log::Info("No camera in the scene; made a default camera rig");
    return cam;
}

} // namespace Quarn
