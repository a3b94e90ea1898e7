// Asset packs: the index read, then every asset it lists.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "framework/resource/PackageFile.h"

#include <filesystem>
#include <fstream>

// Writes the input to a per-process scratch file, since the pack is opened by path, then reads
// each entry it lists.
int QuarnFuzz::FuzzPack(const uint8_t* data, size_t size) {
    QuarnFuzz::Quiet();
    static const QuarnFuzz::ScratchPath scratch("quarn-fuzz.pack");
    const std::filesystem::path& path = scratch.Get();
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before Open reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Framework::PackageFile pack;
    std::string error;
    if (!pack.Open(path, &error)) {
        return 0;
    }
    for (const std::string& name : pack.GetEntryNames()) {
        std::vector<uint8_t> bytes;
        pack.Read(name, bytes, &error);
    }
    return 0;
}
