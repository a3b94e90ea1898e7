/*
 * Keeps the storage settings in process-wide statics and hands them out by reference, so a later
 * set shows through references already held.
 */
#include "kernel/storage/StorageSettings.h"

#include <algorithm>
#include <cctype>

namespace Kernel {

std::string StorageSettings::s_DataFolder = ".";
std::string StorageSettings::s_InitVectorHex = DEFAULT_INIT_VECTOR_HEX;

const std::string& StorageSettings::DataFolder() {
    return s_DataFolder;
}

void StorageSettings::SetDataFolder(std::string folder) {
    s_DataFolder = std::move(folder);
}

const std::string& StorageSettings::InitVectorHex() {
    return s_InitVectorHex;
}

bool StorageSettings::SetInitVectorHex(const std::string& hex) {
    // The lambda takes unsigned char because std::isxdigit is undefined for negative values other
    // than EOF.
    if (hex.size() != 32 ||
        !std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); })) {
        return false;
    }
    s_InitVectorHex = hex;
    return true;
}

} // namespace Kernel
