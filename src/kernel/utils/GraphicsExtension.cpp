/*
 * Changes a graphic's alpha by reading its colour, replacing one component and writing it back;
 * null is ignored.
 */
#include "kernel/utils/GraphicsExtension.h"

#include "engine/ui/Graphic.h"

namespace Kernel {

void GraphicsExtension::SetAlpha(Engine::Graphic* graphic, float alpha) {
    if (!graphic) {
        return;
    }
    Engine::Vector4 color = graphic->GetColor();
    color.a = alpha;
    graphic->SetColor(color);
}

} // namespace Kernel
