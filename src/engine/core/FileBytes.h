#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace Engine {

// The whole of an open binary stream in one read of its size (reading character by
// character costs tens of instructions a byte, which boot pays for every asset).
template <class Bytes = std::vector<uint8_t>> bool ReadWholeStream(std::ifstream& in, Bytes& out) {
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        return false;
    }
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<size_t>(size));
    return size == 0 || static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size));
}

} // namespace Engine
