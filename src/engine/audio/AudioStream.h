#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class OggVorbisFile;

// A long sound decoded a little at a time while it plays (music), so a minute of it costs
// its compressed bytes in memory instead of tens of megabytes of samples.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    // Writes up to `frames` stereo frames at the mixer's rate into `out`; fewer at the end.
    virtual size_t Read(float* out, size_t frames) = 0;
    // Back to the first frame.
    virtual void Rewind() = 0;
    // Moves to `frame`, counted from the first and below GetFrameCount(). This one reads its
    // way there; streams that can jump do so instead.
    virtual void Seek(size_t frame);
    // Stereo frames from the first to the end.
    virtual size_t GetFrameCount() const = 0;
    virtual const std::string& GetName() const = 0;
};

using AudioStreamPtr = std::shared_ptr<AudioStream>;

// An Ogg Vorbis file played from memory. Mono files are spread to both sides; the file must
// be at the mixer's rate (our own tool writes every clip at it).
class OggAudioStream final : public AudioStream {
public:
    using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

    // Opens the stream; null with `error` filled in when the bytes are not a usable Vorbis file.
    static std::unique_ptr<OggAudioStream> Open(std::string name, Bytes bytes, std::string* error);
    ~OggAudioStream() override;
    OggAudioStream(const OggAudioStream&) = delete;
    OggAudioStream& operator=(const OggAudioStream&) = delete;

    size_t Read(float* out, size_t frames) override;
    void Rewind() override;
    void Seek(size_t frame) override;
    size_t GetFrameCount() const override { return m_FrameCount; }
    const std::string& GetName() const override { return m_Name; }
    // The length in seconds.
    float GetLength() const;

private:
    OggAudioStream(std::string name, Bytes bytes, std::unique_ptr<OggVorbisFile> decoder);

    std::string m_Name;
    Bytes m_Bytes; // the decoder reads straight from these
    std::unique_ptr<OggVorbisFile> m_Decoder;
    int m_Channels;
    size_t m_FrameCount; // read from the file once: finding it walks the file's pages
};

// A stand-in for music in runs nobody hears: as long as the file it stands for, silent, and
// with no decoder behind it (setting one up costs more than a second of the game).
class SilentAudioStream final : public AudioStream {
public:
    SilentAudioStream(std::string name, size_t frameCount)
        : m_Name(std::move(name)), m_FrameCount(frameCount) {}
    // Checks an Ogg Vorbis file's headers as OggAudioStream::Open does, without setting up a
    // decoder, and returns a stand-in of its length; null with `error` filled in when the file
    // would not play.
    static std::unique_ptr<SilentAudioStream> ProbeOgg(std::string name, const OggAudioStream::Bytes& bytes,
                                                       std::string* error);

    // Silence up to the end.
    size_t Read(float* out, size_t frames) override;
    void Rewind() override { m_At = 0; }
    void Seek(size_t frame) override { m_At = std::min(frame, m_FrameCount); }
    size_t GetFrameCount() const override { return m_FrameCount; }
    const std::string& GetName() const override { return m_Name; }

private:
    std::string m_Name;
    size_t m_FrameCount;
    size_t m_At = 0;
};

} // namespace Engine
