#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Runtime.h"

#include <memory>
#include <vector>

namespace Engine {

// The frame system that feeds the mixer's output to the device at the end of every frame.
// While it lives, audio sources play through it. One at a time.
class AudioSystem : public FrameSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The live audio system, null when none exists (sounds are then not played).
    static AudioSystem* GetActive();
    AudioMixer& GetMixer() { return m_Mixer; }
    // Paused (the app is in the background): nothing is mixed and sounds hold their place.
    void SetPaused(bool paused) { m_Paused = paused; }

    void OnFrameEnd() override;

private:
    std::unique_ptr<AudioDevice> m_Device;
    AudioMixer m_Mixer;
    std::vector<float> m_Buffer;
    bool m_Paused = false;
};

} // namespace Engine
