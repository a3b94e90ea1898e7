#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Engine {

// A named group of sounds (music, sound, UI sound) with its own volume and mute.
struct AudioGroup {
    float volume = 1;
    bool muted = false;
};

// Mixes the playing sounds into stereo float frames. Volumes are in [0, 1]; a sound is
// heard at its own volume times its group's volume, and not at all while the group is
// muted. Changes to a group reach the sounds already playing in it.
class AudioMixer {
public:
    using VoiceId = uint32_t;

    void SetGroupVolume(const std::string& group, float volume);
    void SetGroupMuted(const std::string& group, bool muted);
    float GetGroupVolume(const std::string& group) const;
    bool IsGroupMuted(const std::string& group) const;
    // The gain a sound of `volume` in `group` is mixed at.
    float EffectiveVolume(const std::string& group, float volume) const;

    // Starts a sound; returns its id (never 0), 0 when the clip is missing.
    VoiceId Play(const AudioClipPtr& clip, const std::string& group, float volume = 1, bool loop = false);
    void Stop(VoiceId id);
    void StopAll();
    bool IsPlaying(VoiceId id) const;
    void SetVolume(VoiceId id, float volume);
    size_t GetPlayingCount() const { return m_Voices.size(); }

    // Writes `frames` stereo frames into `out` (2 floats each) and moves every sound on.
    void Mix(float* out, size_t frames);

private:
    struct Voice {
        VoiceId id;
        AudioClipPtr clip;
        std::string group;
        float volume;
        bool loop;
        size_t frame = 0;
    };
    std::map<std::string, AudioGroup> m_Groups;
    std::vector<Voice> m_Voices;
    VoiceId m_NextId = 1;
};

} // namespace Engine
