#include "engine/render/DirectionalLight.h"

#include "engine/core/Transform.h"

namespace Engine {

Vector3 DirectionalLight::GetDirection() const {
    return glm::normalize(GetTransform()->GetForward());
}

} // namespace Engine
