#pragma once

#include "kernel/storage/EncryptionUtils.h"
#include "kernel/storage/SaveFileSystem.h"
#include "kernel/storage/StorageSettings.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// Saves through the disk, remembering which thread wrote (and synced) which file with what JSON,
// in the order the writes began; can be told to fail.
class RecordingFiles : public Kernel::SaveFileSystem {
public:
    struct Write {
        std::string file;
        std::thread::id thread;
        std::string json; // the decrypted content
    };
    bool Replace(const std::string& path, const std::string& bytes, std::string* error) override {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Writes.push_back({std::filesystem::path(path).filename().string(), std::this_thread::get_id(),
                                Kernel::EncryptionUtils::Decrypt(bytes.substr(32), bytes.substr(0, 32))});
        }
        if (failing) {
            *error = "the disk is full";
            return false;
        }
        return Disk().Replace(path, bytes, error);
    }
    std::vector<Write> Writes() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Writes;
    }
    size_t CountOf(const std::string& file) {
        size_t n = 0;
        for (const Write& w : Writes()) {
            n += w.file == file ? 1 : 0;
        }
        return n;
    }
    std::atomic<bool> failing{false};

private:
    std::mutex m_Mutex;
    std::vector<Write> m_Writes;
};

} // namespace QuarnTest
