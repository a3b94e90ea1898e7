#pragma once

#include <map>
#include <string>

namespace Engine {

// The few shader switches a UI graphic can carry ("_Gray" draws it desaturated).
struct UiMaterial {
    std::map<std::string, float> floats;

    // The value of a property, `fallback` when it was never set.
    float GetFloat(const std::string& name, float fallback = 0) const {
        if (floats.empty()) {
            return fallback; // most graphics set nothing
        }
        auto it = floats.find(name);
        return it == floats.end() ? fallback : it->second;
    }
    void SetFloat(const std::string& name, float value) { floats[name] = value; }
    // True when the material draws grey.
    bool IsGray() const { return !floats.empty() && GetFloat("_Gray") > 0.5f; }
};

} // namespace Engine
