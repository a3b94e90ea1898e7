#pragma once

#include "engine/core/Component.h"
#include "engine/render/LayerMask.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/Texture.h"

#include <vector>

namespace Engine {

// A half-line in world space.
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1}; // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// What a camera clears before drawing.
enum class CameraClear { Color, Depth, Nothing };

// A perspective view from the object's transform, looking along its forward (+z) axis.
// Every enabled camera is drawn each frame, lowest depth first, into the screen or into
// its target texture; it draws the objects whose layer is in its culling mask.
class Camera : public ComponentT<Camera> {
public:
    Camera() = default;
    Camera(const Camera& other) = default;
    ~Camera() override;
    bool WantsFrameCalls() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

    float fieldOfView = 60; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.53f, 0.81f, 0.92f, 1};
    CameraClear clearFlags = CameraClear::Color;
    uint32_t cullingMask = LayerMask::EVERYTHING;
    float depth = 0;
    // Drawn into this texture instead of the screen (isRenderTarget is set on assignment).
    TexturePtr targetTexture;
    void SetTargetTexture(TexturePtr texture);

    // Size in pixels of what the camera draws into: its target texture or the screen.
    int GetPixelWidth() const;
    int GetPixelHeight() const;
    float GetAspect() const;

    // World to camera space (x right, y up, z forward, left-handed). Worked out again only
    // after the camera moved.
    const Matrix4& GetWorldToCameraMatrix() const;
    // Camera space to clip space (z from -1 at the near plane to 1 at the far plane). Worked out
    // again only when the field of view, the aspect or the clip planes changed.
    const Matrix4& GetProjectionMatrix() const;

    // Viewport point: x and y from 0 (bottom-left) to 1 (top-right); z is the distance in
    // front of the camera in world units (negative behind it).
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // Screen point in pixels (origin bottom-left); z as for viewport points.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The world point at viewport (x, y) and z units in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // The world point at screen pixel (x, y) and z units in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // The ray from the camera through a screen pixel (x, y).
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ViewportPointToRay(const Vector2& viewport) const;

    // The camera the game sees through: among enabled cameras that draw to the screen,
    // the one with the lowest depth; null when there is none.
    static Camera* GetMain();
    // Every enabled camera in an active object, in enable order.
    static const std::vector<Camera*>& GetAllCameras();

private:
    // The matrices and what they were made from; a copy of the camera starts without them.
    struct Matrices {
        Matrices() = default;
        Matrices(const Matrices& /*other*/) {}
        Matrices& operator=(const Matrices& /*other*/) {
            viewStamp = 0;
            hasProjection = false;
            return *this;
        }
        uint64_t viewStamp = 0; // the transform's change stamp; 0: not made
        Matrix4 worldToCamera{1.0f};
        Vector4 projectionInputs{0, 0, 0, 0}; // field of view, aspect, near, far
        bool hasProjection = false;
        Matrix4 projection{1.0f};
    };
    mutable Matrices m_Matrices;
};

} // namespace Engine
