#pragma once

#include <string>

namespace Kernel {

// Where save files go. A save is always replaced whole: the new content goes to a temporary
// file beside it, is synced to the disk and renamed over the old one, so that a crash or a kill
// at any moment leaves either the old save or the new one.
class SaveFileSystem {
public:
    virtual ~SaveFileSystem() = default;
    // Replaces the file at `path` with `bytes`; false with `error` set when it could not.
    virtual bool Replace(const std::string& path, const std::string& bytes, std::string* error) = 0;

    // The device's own file system.
    static SaveFileSystem& Disk();
};

} // namespace Kernel
