#pragma once

#include "engine/core/Component.h"
#include "engine/render/MaterialProperties.h"

namespace Engine {

// The scene's sun: light along the object's forward (+z) axis, plus the ambient light that
// fills the shadows. The first enabled one in the scenes lights every camera's view.
class DirectionalLight : public ComponentT<DirectionalLight> {
public:
    DirectionalLight() = default;
    DirectionalLight(const DirectionalLight& other) = default;
    ~DirectionalLight() override;
    bool WantsFrameCalls() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

    Color color{1.0f, 0.97f, 0.9f, 1};
    float intensity = 1.0f;
    // Light that reaches every surface, lit side or not.
    Color ambientColor{0.55f, 0.58f, 0.65f, 1};
    bool shadows = true;
    // How dark shadows are: 0 none, 1 only ambient light.
    float shadowStrength = 0.6f;
    // Half the side of the square around the camera's focus that gets shadows, in world units.
    float shadowDistance = 30;

    // The direction the light travels, unit length.
    Vector3 GetDirection() const;

    // The sun that lights the views: the first of the enabled lights in active objects, in
    // enable order; null when there is none.
    static DirectionalLight* GetSun();
};

} // namespace Engine
