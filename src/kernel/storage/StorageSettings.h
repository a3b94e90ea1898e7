#pragma once

#include <string>

namespace Kernel {

// Where save files go and the cipher's initialisation vector, set by the program at start
// (the data folder from --data-dir). Every save file is read and written with these.
class StorageSettings {
public:
    // The vector every save file has been written with; changing it makes old saves unreadable.
    static constexpr const char* DEFAULT_INIT_VECTOR_HEX = "8f3a51c2d7e94b06a1c5e27f9d3b6048";

    // The folder that holds the save files; "." until set.
    static const std::string& DataFolder();
    // Sets the folder that holds the save files.
    static void SetDataFolder(std::string folder);
    // The 16-byte initialisation vector as 32 hex digits.
    static const std::string& InitVectorHex();
    // Sets the initialisation vector; false (and nothing changed) unless `hex` is 32 hex digits.
    static bool SetInitVectorHex(const std::string& hex);

private:
    static std::string s_DataFolder;
    static std::string s_InitVectorHex;
};

} // namespace Kernel
