#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>

namespace Engine {

namespace {
// How far ahead of the speaker the queue is kept filled: at least this, and enough for the
// frames actually coming, so a slow device does not run dry between two frames (a dry queue
// is a gap, and a gap clicks). Never more than the longest lag a tap may have before its sound.
constexpr float QUEUE_AHEAD_SECONDS = 0.08f;
constexpr float MAX_QUEUE_AHEAD_SECONDS = 0.25f;
constexpr float FRAMES_AHEAD = 2.5f;
// How quickly the lead shrinks back once frames come quicker again (per frame).
constexpr float AHEAD_EASE = 0.98f;
} // namespace

size_t SilentAudioDevice::FramesWanted(float unscaledDelta) {
    return static_cast<size_t>(std::max(0.0f, unscaledDelta) * AudioClip::SAMPLE_RATE);
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    SDL_AudioSpec want{};
    want.freq = AudioClip::SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = AudioClip::CHANNELS;
    want.samples = 1024;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Log::Warning("No sound output: {}", SDL_GetError());
        return nullptr;
    }
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(device));
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(m_Device);
}

size_t SdlAudioDevice::FramesWanted(float unscaledDelta) {
    const float wanted =
        std::clamp(unscaledDelta * FRAMES_AHEAD, QUEUE_AHEAD_SECONDS, MAX_QUEUE_AHEAD_SECONDS);
    m_AheadSeconds = std::max(wanted, std::max(QUEUE_AHEAD_SECONDS, m_AheadSeconds * AHEAD_EASE));
    const size_t queued = SDL_GetQueuedAudioSize(m_Device) / (sizeof(float) * AudioClip::CHANNELS);
    const size_t target = static_cast<size_t>(m_AheadSeconds * AudioClip::SAMPLE_RATE);
    return queued >= target ? 0 : target - queued;
}

void SdlAudioDevice::Submit(const float* samples, size_t frames) {
    SDL_QueueAudio(m_Device, samples, static_cast<Uint32>(frames * sizeof(float) * AudioClip::CHANNELS));
}

} // namespace Engine
