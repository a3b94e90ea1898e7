/*
 * Lists the enabled lights in a registry and takes the first as the sun, so disabling that one
 * hands the role to the next.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

ComponentRegistry<DirectionalLight>& Lights() {
    static ComponentRegistry<DirectionalLight> registry;
    return registry;
}

} // namespace

DirectionalLight::~DirectionalLight() {
    // Reached by lights that were never enabled too, so Remove has to accept an absent one.
    Lights().Remove(this);
}

void DirectionalLight::OnEnable() {
    Lights().Add(this);
}

void DirectionalLight::OnDisable() {
    Lights().Remove(this);
}

DirectionalLight* DirectionalLight::GetSun() {
    const auto& lights = Lights().Items();
    return lights.empty() ? nullptr : lights.front();
}

Vector3 DirectionalLight::GetDirection() const {
    return glm::normalize(GetTransform()->GetForward());
}

} // namespace Engine
