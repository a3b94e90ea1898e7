#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A sound in memory as interleaved stereo float samples at the mixer's rate.
class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 48000;
    static constexpr int CHANNELS = 2;

    AudioClip(std::string name, std::vector<float> stereoSamples);
    // A stand-in that lasts `frameCount` frames and sounds like nothing (runs nobody hears).
    AudioClip(std::string name, size_t frameCount) : m_Name(std::move(name)), m_FrameCount(frameCount) {}

    // Reads a WAV file and converts it to the mixer's format; null with an error logged when it can't.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    // Decodes a whole Ogg Vorbis file held in memory; null with `error` filled in when it can't.
    static std::shared_ptr<AudioClip> DecodeOgg(const std::string& name, const uint8_t* data, size_t size,
                                                std::string* error);
    // Checks an Ogg Vorbis file's headers and returns a silent stand-in of its length, without
    // decoding it; null with `error` filled in when the headers are unusable.
    static std::shared_ptr<AudioClip> ProbeOgg(const std::string& name, const uint8_t* data, size_t size,
                                               std::string* error);

    const std::string& GetName() const { return m_Name; }
    // Interleaved left/right samples.
    const std::vector<float>& GetSamples() const { return m_Samples; }
    size_t GetFrameCount() const { return m_Samples.empty() ? m_FrameCount : m_Samples.size() / CHANNELS; }
    // False for a silent stand-in.
    bool HasSamples() const { return !m_Samples.empty(); }
    float GetLength() const { return static_cast<float>(GetFrameCount()) / SAMPLE_RATE; }

private:
    std::string m_Name;
    std::vector<float> m_Samples;
    size_t m_FrameCount = 0; // stand-ins only
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

} // namespace Engine
