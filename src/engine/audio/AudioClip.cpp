#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <cstring>

namespace Engine {

AudioClip::AudioClip(std::string name, std::vector<float> stereoSamples)
    : m_Name(std::move(name)), m_Samples(std::move(stereoSamples)) {
    if (m_Samples.size() % CHANNELS != 0) {
        m_Samples.pop_back();
    }
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) {
        Log::Error("Can't read sound '{}': {}", path, SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, CHANNELS, SAMPLE_RATE) <
        0) {
        Log::Error("Can't convert sound '{}': {}", path, SDL_GetError());
        SDL_FreeWAV(data);
        return nullptr;
    }
    std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error("Can't convert sound '{}': {}", path, SDL_GetError());
        return nullptr;
    }
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    return std::make_shared<AudioClip>(path, std::move(samples));
}

} // namespace Engine
