#pragma once

#include "kernel/events/IEventDispatcher.h"
#include "kernel/utils/Payload.h"

#include <nlohmann/json.hpp>
#include <string>

namespace Kernel {

// A value that belongs to a storage file: the storage writes it with Encode, reads it back
// with Decode and listens to its "event_change".
class ISaveVariable {
public:
    virtual ~ISaveVariable() = default;
    // Replaces the content with the parsed JSON value `obj` from the file. Throws when the
    // value does not have the variable's shape.
    virtual void Decode(const nlohmann::ordered_json& obj) = 0;
    // The JSON text of the content, without white space.
    virtual std::string Encode() const = 0;
    // Appends the same text to `out`; variables written often do it without a heap allocation
    // once `out` has grown to their size.
    virtual void EncodeTo(std::string& out) const { out += Encode(); }
    // The content as one value; lists and dictionaries throw std::logic_error (not supported).
    virtual Payload GetValue() const = 0;
    // The dispatcher on which the variable raises "event_change".
    virtual IEventDispatcher& ChangeDispatcher() = 0;
};

} // namespace Kernel
