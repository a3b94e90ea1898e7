#pragma once

#include <stdexcept>
#include <string>

namespace Game {

// A fault in the game's data (a row that is missing or out of shape), raised where the code
// cannot go on without it. The world that needed the row is not built; the game keeps running.
class DataError : public std::runtime_error {
public:
    explicit DataError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace Game
