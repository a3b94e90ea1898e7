#include "ui/CustomImage.h"

namespace Game {

namespace {
constexpr const char* GRAY = "_Gray";
}

const Engine::UiMaterial& CustomImage::GetModifiedMaterial(const Engine::UiMaterial& baseMaterial) const {
    modifiedMaterial = baseMaterial;
    modifiedMaterial.SetFloat(GRAY, isGray ? 1.0f : 0.0f);
    hasModifiedMaterial = true;
    return modifiedMaterial;
}

const Engine::UiMaterial& CustomImage::GetMaterialForRendering() const {
    if (material.IsGray() == isGray) {
        return material;
    }
    // The grey flag wins over the base material; the copy is made once per change, not per frame.
    if (!hasModifiedMaterial || modifiedMaterial.IsGray() != isGray) {
        return GetModifiedMaterial(material);
    }
    return modifiedMaterial;
}

void CustomImage::SetGray(bool value) {
    isGray = value;
    if (hasModifiedMaterial) {
        modifiedMaterial.SetFloat(GRAY, value ? 1.0f : 0.0f);
    }
}

} // namespace Game
