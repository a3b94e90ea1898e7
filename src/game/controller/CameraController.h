#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "kernel/singleton/Singleton.h"

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace Quarn {

// Keeps the game camera at a fixed offset above a point on the ground, normally the player.
// The rig's root (the camera's topmost ancestor) is what moves; its height never changes.
// The game controller creates and owns the instance it uses.
class CameraController : public Kernel::Singleton<CameraController> {
public:
    // Tilt of the rig made when the scene has no camera, degrees about x.
    static constexpr float DEFAULT_PITCH = 55.0f;
    // Offset from the player of the rig made when the scene has no camera.
    static inline const Engine::Vector3 DEFAULT_OFFSET{0.0f, 13.0f, -9.0f};

    CameraController() = default;
    // Takes the main camera and remembers its rig's offset from the player and its rotation.
    // With no camera in the scene a tilted top-down rig is made at the default offset.
    void Init(Engine::Transform* playerTransform);
    // Moves the rig over `pos` (its y is ignored); `delta` is not used.
    void Update(float delta, const Engine::Vector3& pos);
    // The camera followed, or null before Init (or once it is destroyed).
    Engine::Camera* GetCamera() const;
    // The transform that moves, or null.
    Engine::Transform* GetCameraOwner() const;
    // Rig position minus player position at Init.
    const Engine::Vector3& GetOffset() const { return offset; }
    // Rig rotation at Init, degrees.
    const Engine::Vector3& GetCameraEuler() const { return cameraEuler; }

private:
    static Engine::Camera* CreateDefaultRig(const Engine::Vector3& playerPos);

    Engine::Ref<Engine::Camera> camera;         // the game camera
    Engine::Ref<Engine::Transform> cameraOwner; // topmost ancestor of the camera
    Engine::Vector3 offset{0.0f};               // rig minus player at Init
    Engine::Vector3 cameraEuler{0.0f};          // rig rotation at Init
};

} // namespace Quarn
