#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace QuarnTest {

// A fresh folder, removed with everything in it at the end. It lives in memory (/dev/shm) where
// the machine has room there and TMPDIR names no folder of its own: the game flushes every save
// to disk, and in the tests that play it those flushes were most of their time. A test proves as
// much in memory: even a process killed without warning loses nothing a flush would have kept.
class TempFolder {
public:
    // onDisk keeps the folder in the system temp folder whatever the machine has.
    explicit TempFolder(bool onDisk = false) {
        std::random_device device;
        m_Path = (onDisk ? std::filesystem::temp_directory_path() : Base()) /
                 ("quarn-fw-" + std::to_string(device()));
        std::filesystem::create_directories(m_Path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    // Writes `text` to the relative path, creating folders on the way.
    void Write(const std::string& relative, const std::string& text) const {
        const auto path = m_Path / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    static std::filesystem::path Base() {
        constexpr std::uintmax_t ROOM = 512u << 20; // eight tests side by side stay well inside it
        const std::filesystem::path memory("/dev/shm");
        std::error_code ec;
        if (std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory(memory, ec) &&
            std::filesystem::space(memory, ec).available >= ROOM && !ec) {
            return memory;
        }
        return std::filesystem::temp_directory_path();
    }

    std::filesystem::path m_Path;
};

} // namespace QuarnTest
