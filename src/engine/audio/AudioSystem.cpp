/*
 * Asks the device at each frame's end how many audio frames it wants, then mixes and submits that
 * many, or just advances the mixer when the device isn't audible. The constructor registers the
 * system with the runtime and makes it the active one; the destructor undoes both.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {
AudioSystem* g_Active = nullptr;
} // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : m_Device(std::move(device)) {
    if (!m_Device) {
        m_Device = std::make_unique<SilentAudioDevice>();
    }
    if (g_Active) {
        Log::Warning("A second audio system replaces the active one");
    }
    g_Active = this;
    Runtime::AddSystem(this, 900);
}

AudioSystem::~AudioSystem() {
    Runtime::RemoveSystem(this);
    // A newer system may have taken the pointer over, and must then stay active.
    if (g_Active == this) {
        g_Active = nullptr;
    }
}

AudioSystem* AudioSystem::GetActive() {
    return g_Active;
}

void AudioSystem::OnFrameEnd() {
    if (m_Paused) {
        return;
    }
    const size_t frames = m_Device->FramesWanted(Time::GetUnscaledDeltaTime());
    if (frames == 0) {
        return;
    }
    if (!m_Device->IsAudible()) {
        // Decoding music and adding up voices nobody hears would cost more than the rest of the frame.
        m_Mixer.Advance(frames);
        return;
    }
    m_Buffer.resize(frames * AudioClip::CHANNELS);
    m_Mixer.Mix(m_Buffer.data(), frames);
    m_Device->Submit(m_Buffer.data(), frames);
}

} // namespace Engine
