#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace QuarnTest {

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        std::random_device device;
        m_Path = std::filesystem::temp_directory_path() / ("quarn-fw-" + std::to_string(device()));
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
