/*
 * When enabled, the filter hands itself to the MeshRenderer on the same object, if there is one.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

void MeshFilter::OnEnable() {
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) {
        renderer->SetMeshFilter(this);
    }
}

} // namespace Engine
