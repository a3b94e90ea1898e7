#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// Render layers (0 to 31) that cameras include or skip by a bit mask.
class LayerMask {
public:
    static constexpr int DEFAULT = 0;
    // Screen-space UI.
    static constexpr int UI = 5;
    // A 3D model drawn into a texture that a UI form shows.
    static constexpr int UI_MODEL = 8;
    static constexpr uint32_t EVERYTHING = 0xFFFFFFFFu;

    // The layer number of a named layer ("Default", "UI", "UIModel" or "Rtt"), -1 when unknown.
    static int NameToLayer(std::string_view name);
    // The name of a layer, empty when the layer has none.
    static std::string LayerToName(int layer);
    // The mask bit of one layer; 0 for a layer outside 0 to 31.
    static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
    // True when `mask` includes `layer`.
    static constexpr bool Contains(uint32_t mask, int layer) { return (mask & Bit(layer)) != 0; }
};

} // namespace Engine
