#pragma once

#include "kernel/storage/StorageSettings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace QuarnTest {

// A fresh folder for save files, made the data folder while it lives and removed afterwards.
class SaveFolder {
public:
    SaveFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarn-save-XXXXXX").string();
        m_Path = ::mkdtemp(pattern.data());
        m_Previous = Kernel::StorageSettings::DataFolder();
        Kernel::StorageSettings::SetDataFolder(m_Path);
    }
    ~SaveFolder() {
        Kernel::StorageSettings::SetDataFolder(m_Previous);
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    // The folder.
    const std::string& Path() const { return m_Path; }
    // Full path of a file in the folder.
    std::string File(const std::string& name) const { return m_Path + "/" + name; }
    // Whole content of a file in the folder ("" when missing).
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Replaces a file's content.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(File(name), std::ios::binary | std::ios::trunc) << text;
    }
    // True when the file exists.
    bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

private:
    std::string m_Path;
    std::string m_Previous;
};

} // namespace QuarnTest
