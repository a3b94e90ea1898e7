#include "engine/render/Camera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"

#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

void Camera::SetTargetTexture(TexturePtr texture) {
    if (texture) {
        // Marked before the move below empties the parameter. Null sends the camera back to the
        // screen; a texture replaced here keeps its mark.
        texture->isRenderTarget = true;
    }
    targetTexture = std::move(texture);
}

int Camera::GetPixelWidth() const {
    return targetTexture ? targetTexture->GetWidth() : Screen::GetWidth();
}

int Camera::GetPixelHeight() const {
    return targetTexture ? targetTexture->GetHeight() : Screen::GetHeight();
}

float Camera::GetAspect() const {
    const int h = GetPixelHeight();
    return h > 0 ? static_cast<float>(GetPixelWidth()) / static_cast<float>(h) : 1.0f;
}

const Matrix4& Camera::GetWorldToCameraMatrix() const {
    const Transform* t = GetTransform();
    const uint64_t stamp = t->GetChangeStamp();
    Matrices& m = m_Matrices;
    if (stamp != m.viewStamp) {
        // Scale is not part of a view.
        const Matrix4 cameraToWorld = Math::TRS(t->GetPosition(), t->GetRotation(), {1, 1, 1});
        m.worldToCamera = glm::inverse(cameraToWorld);
        m.viewStamp = stamp;
    }
    return m.worldToCamera;
}

const Matrix4& Camera::GetProjectionMatrix() const {
    const Vector4 inputs{fieldOfView, GetAspect(), nearClipPlane, farClipPlane};
    Matrices& m = m_Matrices;
    if (!m.hasProjection || std::memcmp(&inputs, &m.projectionInputs, sizeof(Vector4)) != 0) {
        m.projection = glm::perspectiveLH_NO(inputs.x * Math::DEG2RAD, inputs.y, inputs.z, inputs.w);
        m.projectionInputs = inputs;
        m.hasProjection = true;
    }
    return m.projection;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = GetWorldToCameraMatrix() * Vector4(world, 1);
    const Vector4 clip = GetProjectionMatrix() * view;
    // In this projection w equals the depth, so a point level with the camera can't be divided by
    // it and is reported at the centre.
    if (std::abs(clip.w) < 1e-12f) {
        return {0.5f, 0.5f, view.z};
    }
    const Vector3 ndc = Vector3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(GetPixelWidth()), v.y * static_cast<float>(GetPixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // On the plane z units ahead, the view spans tan(fov/2) * z up and down.
    const float halfHeight = std::tan(fieldOfView * 0.5f * Math::DEG2RAD) * viewport.z;
    const float halfWidth = halfHeight * GetAspect();
    // Maps 0..1 to -1..1 first: at 60 degrees and z = 10 halfHeight is about 5.77, so viewport y =
    // 1 gives 5.77 and y = 0.5 gives 0.
    const Vector3 local{(viewport.x * 2 - 1) * halfWidth, (viewport.y * 2 - 1) * halfHeight, viewport.z};
    const Transform* t = GetTransform();
    return t->GetPosition() + t->GetRotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint({screen.x / static_cast<float>(GetPixelWidth()),
                                 screen.y / static_cast<float>(GetPixelHeight()), screen.z});
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    const Vector3 origin = GetTransform()->GetPosition();
    // Any positive depth gives the same direction; at 0 both points would coincide and leave
    // nothing to normalize.
    const Vector3 far = ViewportToWorldPoint({viewport.x, viewport.y, 1});
    return Ray{origin, glm::normalize(far - origin)};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    return ViewportPointToRay(
        {screen.x / static_cast<float>(GetPixelWidth()), screen.y / static_cast<float>(GetPixelHeight())});
}

namespace {

ComponentRegistry<Camera>& Cameras() {
    static ComponentRegistry<Camera> registry;
    return registry;
}

} // namespace

Camera::~Camera() {
    // Runs for cameras that were never enabled or are already disabled too, so Remove has to
    // accept one that is not listed.
    Cameras().Remove(this);
}

void Camera::OnEnable() {
    Cameras().Add(this);
}

void Camera::OnDisable() {
    Cameras().Remove(this);
}

const std::vector<Camera*>& Camera::GetAllCameras() {
    return Cameras().Items();
}

Camera* Camera::GetMain() {
    Camera* best = nullptr;
    for (Camera* c : GetAllCameras()) {
        // Strictly lower, so among equal depths the camera enabled first wins.
        if (!c->targetTexture && (!best || c->depth < best->depth)) {
            best = c;
        }
    }
    return best;
}

} // namespace Engine
