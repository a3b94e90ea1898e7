#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

#include <string>

namespace Engine {

// Plays a clip from a scene object through the active audio system, in a volume group.
// Stops when disabled or destroyed.
class AudioSource : public ComponentT<AudioSource> {
public:
    AudioSource() = default;
    // A copy starts silent: the sound playing belongs to the original.
    AudioSource(const AudioSource& other);
    bool WantsFrameCalls() const override { return false; }

    AudioClipPtr clip;
    std::string group = "Sound";
    float volume = 1;
    bool loop = false;
    bool playOnEnable = false;

    // Starts the clip (again from the start when it was playing).
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Plays another clip once over whatever plays, at volume x `volumeScale`.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    // Changes the volume of the playing clip too.
    void SetVolume(float value);

    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    AudioMixer::VoiceId m_Voice = 0;
};

} // namespace Engine
