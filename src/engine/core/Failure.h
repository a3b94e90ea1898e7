#pragma once

#include <string>

namespace Engine {

// Stores `message` in `error` when the caller asked for one, and returns false: the tail of
// every check that reports why it refused.
inline bool Fail(std::string* error, std::string message) {
    if (error) {
        *error = std::move(message);
    }
    return false;
}

} // namespace Engine
