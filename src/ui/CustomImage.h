#pragma once

#include "engine/ui/Image.h"

namespace Game {

// An image that can be drawn grey ("_Gray" on its own material), for buttons that can't be
// pressed right now.
class CustomImage : public Engine::ComponentT<CustomImage, Engine::Image> {
public:
    // Draws grey (true) or in colour.
    void SetGray(bool value);
    bool IsGray() const { return isGray; }
    // The material drawn with: the usual one, with "_Gray" set from the grey flag.
    const Engine::UiMaterial& GetModifiedMaterial(const Engine::UiMaterial& baseMaterial) const;
    const Engine::UiMaterial& GetMaterialForRendering() const override;

private:
    mutable Engine::UiMaterial modifiedMaterial; // remade only when the grey flag changes
    mutable bool hasModifiedMaterial = false;
    bool isGray = false;
};

} // namespace Game
