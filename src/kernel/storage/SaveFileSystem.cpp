#include "kernel/storage/SaveFileSystem.h"

#include "engine/platform/PersistentStorage.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace Kernel {

namespace {

// Writes all of `text` to `fd`.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

class DiskFileSystem final : public SaveFileSystem {
public:
    bool Replace(const std::string& path, const std::string& bytes, std::string* error) override {
        const std::string temp = path + ".tmp";
        // Saves hold their keys: they are their owner's alone, also over a wider file left behind.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) {
            *error = std::strerror(errno);
            return false;
        }
        const bool written = ::fchmod(fd, 0600) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
        const int savedErrno = errno;
        ::close(fd);
        if (!written) {
            *error = std::strerror(savedErrno);
            ::unlink(temp.c_str());
            return false;
        }
        if (::rename(temp.c_str(), path.c_str()) != 0) {
            *error = std::strerror(errno);
            ::unlink(temp.c_str());
            return false;
        }
        // Make the rename itself durable.
        const std::string folder = std::filesystem::path(path).parent_path().string();
        const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        Engine::PersistentStorage::Flush();
        return true;
    }
};

} // namespace

SaveFileSystem& SaveFileSystem::Disk() {
    static DiskFileSystem disk;
    return disk;
}

} // namespace Kernel
