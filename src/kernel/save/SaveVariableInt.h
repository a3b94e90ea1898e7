#pragma once

#include "kernel/save/SaveText.h"
#include "kernel/save/SaveVariable.h"

#include <cstdint>

namespace Kernel {

// A saved 32-bit integer, written as its decimal text.
class SaveVariableInt : public SaveVariable<int32_t> {
public:
    // Starts at `defaultValue`.
    explicit SaveVariableInt(int32_t defaultValue = 0) : SaveVariable<int32_t>(defaultValue) {}
    using SaveVariable<int32_t>::SetValue;

    // Takes the decimal text form of the value (a number or a string); anything else throws.
    void Decode(const nlohmann::ordered_json& obj) override { SetValue(SaveText::ToInt32(obj)); }
    std::string ToString() const override { return std::to_string(mValue); }
    void EncodeTo(std::string& out) const override { SaveText::AppendInt(out, mValue); }
};

} // namespace Kernel
