#pragma once

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

// What every harness shares: quiet logs, and the input split into a selector byte and a body.
namespace QuarnFuzz {

// Turns the console log off once; findings are crashes, not warnings.
inline void Quiet() {
    static const bool done = [] {
        Engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)done;
}

// The shipped asset folder.
inline std::string AssetRoot() {
    return std::string(QUARN_SOURCE_DIR) + "/assets";
}

// Where harnesses that must go through files write them: memory when the system has it
// (/dev/shm), since a file created and truncated on disk per input costs more than the reader.
inline std::filesystem::path ScratchFolder() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) {
        return "/dev/shm";
    }
    return std::filesystem::temp_directory_path();
}

// A path of this process's own under ScratchFolder(), removed with whatever is in it when the
// process ends: a long fuzz run must not leave its files in memory.
class ScratchPath {
public:
    explicit ScratchPath(const std::string& stem)
        : m_Path(ScratchFolder() / (stem + "-" + std::to_string(::getpid()))) {}
    ~ScratchPath() {
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    ScratchPath(const ScratchPath&) = delete;
    ScratchPath& operator=(const ScratchPath&) = delete;
    const std::filesystem::path& Get() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// The first byte picks a variant of the harness; the rest is the file.
struct Input {
    uint8_t selector = 0;
    std::string text;
    std::vector<uint8_t> bytes;
};

inline Input Split(const uint8_t* data, size_t size) {
    Input in;
    if (size > 0) {
        in.selector = data[0];
        in.bytes.assign(data + 1, data + size);
        in.text.assign(in.bytes.begin(), in.bytes.end());
    }
    return in;
}

} // namespace QuarnFuzz
