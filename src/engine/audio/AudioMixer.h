#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"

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
// muted. Changes to a group reach the sounds already playing in it. A soft knee near full
// scale keeps a pile-up of loud sounds from clipping hard.
class AudioMixer {
public:
    using VoiceId = uint32_t;

    // Output never reaches full scale: it bends smoothly towards it above this level.
    static constexpr float LIMIT_KNEE = 0.9f;

    AudioMixer();

    void SetGroupVolume(const std::string& group, float volume);
    void SetGroupMuted(const std::string& group, bool muted);
    float GetGroupVolume(const std::string& group) const;
    bool IsGroupMuted(const std::string& group) const;
    // The gain a sound of `volume` in `group` is mixed at.
    float EffectiveVolume(const std::string& group, float volume) const;

    // Starts a sound; returns its id (never 0), 0 when the clip is missing. `pitch` is the
    // playback speed: 2 plays an octave up and half as long.
    VoiceId Play(const AudioClipPtr& clip, const std::string& group, float volume = 1, bool loop = false,
                 float pitch = 1);
    // Starts a stream (music) at its own speed; 0 when the stream is missing.
    VoiceId PlayStream(const AudioStreamPtr& stream, const std::string& group, float volume = 1,
                       bool loop = true);
    void Stop(VoiceId id);
    void StopAll();
    bool IsPlaying(VoiceId id) const;
    void SetVolume(VoiceId id, float volume);
    // Moves the sound's fade gain (1 at the start) to `gain` over `seconds`; with
    // `stopWhenDone` the sound ends when it gets there.
    void FadeTo(VoiceId id, float gain, float seconds, bool stopWhenDone = false);
    // Starts the sound silent; FadeTo brings it in.
    void SetFade(VoiceId id, float gain);
    size_t GetPlayingCount() const { return m_Voices.size(); }
    // How many voices play this clip now, not counting those fading out to stop.
    size_t CountPlaying(const AudioClip* clip) const;
    // The voice of this clip that started first and is not fading out to stop, 0 when none.
    VoiceId OldestPlaying(const AudioClip* clip) const;

    // Writes `frames` stereo frames into `out` (2 floats each) and moves every sound on.
    void Mix(float* out, size_t frames);
    // Moves every sound on by `frames` without producing any of them, for output nobody hears:
    // sounds end, loop and fade when they would have, and nothing is decoded or added up.
    void Advance(size_t frames);

private:
    struct Voice {
        VoiceId id;
        AudioClipPtr clip;
        AudioStreamPtr stream;
        AudioGroup* group;
        float volume;
        float pitch;
        bool loop;
        double position = 0; // frames into the clip or stream, fractional when the pitch is not 1
        float fade = 1;
        float fadeTarget = 1;
        float fadeStep = 0; // per frame
        bool stopAtFadeEnd = false;
        bool done = false;
        bool streamMoved = false; // Advance moved `position` on without reading the stream
    };

    AudioGroup& Group(const std::string& name);
    VoiceId NextId();
    Voice* Find(VoiceId id);
    // Adds one voice into `out`; marks it done when it has ended.
    void MixClip(Voice& v, float* out, size_t frames);
    void MixStream(Voice& v, float* out, size_t frames);
    // The voice's gain for the next frame, fades moved on by one frame.
    float NextGain(Voice& v);
    // Moves the voice's fade and its place on by `frames` at once.
    void AdvanceFade(Voice& v, size_t frames);
    void AdvancePosition(Voice& v, size_t frames, size_t length);
    // Removes the voices that ended.
    void DropDone();

    std::map<std::string, AudioGroup> m_Groups; // nodes stay put: voices point at them
    std::vector<Voice> m_Voices;
    std::vector<float> m_StreamBuffer;
    VoiceId m_NextId = 1;
};

} // namespace Engine
