// Save files: the raw file, or a JSON body encrypted with a known key (bit 1 of the first
// byte), read as the user's save or a world's (bit 0).
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "data/user/UserData.h"
#include "data/user/WorldData.h"
#include "kernel/storage/EncryptionUtils.h"
#include "kernel/storage/StorageSettings.h"

#include <filesystem>
#include <fstream>

namespace {

const std::string& Folder() {
    static const QuarnFuzz::ScratchPath scratch("quarn-fuzz-save");
    static const std::string folder = [] {
        std::filesystem::create_directories(scratch.Get());
        return scratch.Get().string();
    }();
    return folder;
}

// Points the saves at the scratch folder for one input, and back again.
class FolderSwap {
public:
    FolderSwap() : m_Previous(Kernel::StorageSettings::DataFolder()) {
        Kernel::StorageSettings::SetDataFolder(Folder());
    }
    ~FolderSwap() { Kernel::StorageSettings::SetDataFolder(m_Previous); }
    FolderSwap(const FolderSwap&) = delete;
    FolderSwap& operator=(const FolderSwap&) = delete;

private:
    std::string m_Previous;
};

} // namespace

int QuarnFuzz::FuzzSave(const uint8_t* data, size_t size) {
    QuarnFuzz::Quiet();
    const QuarnFuzz::Input in = QuarnFuzz::Split(data, size);
    const FolderSwap swap;
    const bool world = (in.selector & 1) != 0;
    std::string file = in.text;
    if ((in.selector & 2) != 0) {
        const std::string key = "Fz0Fz1Fz2Fz3Fz4Fz5Fz6Fz7Fz8Fz9Fz";
        file = key + Kernel::EncryptionUtils::Encrypt(in.text, key);
    }
    const std::string path = Folder() + (world ? "/world1.data" : "/user.data");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
    if (world) {
        Game::WorldData save(1);
        save.BuildJson();
    } else {
        Game::UserData save;
        save.Init();
        save.BuildJson();
    }
    // Whatever was kept aside of a bad file is not the next input's business.
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
        std::filesystem::remove(entry.path());
    }
    return 0;
}
