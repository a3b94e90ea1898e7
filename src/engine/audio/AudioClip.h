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

    // Reads a WAV file and converts it to the mixer's format; null with an error logged when it can't.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    // Decodes a whole Ogg Vorbis file held in memory; null with `error` filled in when it can't.
    static std::shared_ptr<AudioClip> DecodeOgg(const std::string& name, const uint8_t* data, size_t size,
                                                std::string* error);

    const std::string& GetName() const { return m_Name; }
    // Interleaved left/right samples.
    const std::vector<float>& GetSamples() const { return m_Samples; }
    size_t GetFrameCount() const { return m_Samples.size() / CHANNELS; }
    float GetLength() const { return static_cast<float>(GetFrameCount()) / SAMPLE_RATE; }

private:
    std::string m_Name;
    std::vector<float> m_Samples;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

} // namespace Engine
