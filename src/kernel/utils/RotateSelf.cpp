/*
 * Turns its transform each frame by Speed scaled with the frame's delta time.
 */
#include "kernel/utils/RotateSelf.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Kernel {

void RotateSelf::Update() {
    GetTransform()->Rotate(Speed * Engine::Time::GetDeltaTime());
}

} // namespace Kernel
