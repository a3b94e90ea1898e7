#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace QuarnTest {

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempFolder {
public:
    // Memory puts the folder in /dev/shm where the machine has it: for tests whose game saves
    // thousands of times, where each save's flush to disk would be most of the test's time. A
    // process killed without warning loses nothing a flush would have kept, so a kill test
    // proves as much there.
    enum class Medium { Disk, Memory };

    explicit TempFolder(Medium medium = Medium::Disk) {
        std::random_device device;
        const std::string name = "quarn-fw-" + std::to_string(device());
        std::error_code ec;
        const std::filesystem::path memory = std::filesystem::path("/dev/shm") / name;
        if (medium == Medium::Memory && std::filesystem::create_directories(memory, ec)) {
            m_Path = memory;
            return;
        }
        m_Path = std::filesystem::temp_directory_path() / name;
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
    std::filesystem::path m_Path;
};

} // namespace QuarnTest
