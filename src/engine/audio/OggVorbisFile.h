#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

// An Ogg Vorbis file decoded from memory a piece at a time. The bytes are read in place and
// must outlive the decoder. Damaged files are refused or end early; they never read outside
// the bytes.
class OggVorbisFile {
public:
    // Opens the file; null with `error` filled in when the bytes are not a usable Vorbis file.
    static std::unique_ptr<OggVorbisFile> Open(const uint8_t* data, size_t size, std::string* error);
    ~OggVorbisFile();
    OggVorbisFile(const OggVorbisFile&) = delete;
    OggVorbisFile& operator=(const OggVorbisFile&) = delete;

    int GetChannels() const { return m_Channels; }
    long GetRate() const { return m_Rate; }
    // Frames from the first to the end, as the file's last page says.
    size_t GetFrameCount() const { return m_FrameCount; }
    // Writes up to `frames` interleaved frames of GetChannels() samples into `out`; 0 at the end
    // or where the rest of the file can't be decoded.
    size_t Read(float* out, size_t frames);
    // Moves to `frame`; false (and back at the first frame) when the file can't go there.
    bool Seek(size_t frame);

private:
    struct Impl;
    explicit OggVorbisFile(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m_Impl;
    int m_Channels = 0;
    long m_Rate = 0;
    size_t m_FrameCount = 0;
};

} // namespace Engine
