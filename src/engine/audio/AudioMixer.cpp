/*
 * Adds all playing voices into one stereo float buffer, or moves them on unheard. Play and
 * PlayStream append a voice that points at its group, so a later group change reaches it at the
 * next Mix. Mix clears the output, sends each voice down the clip or the stream path, limits the
 * sum, and then removes the voices marked done; Advance does the same bookkeeping without samples.
 * Calls that take a voice id do nothing when that voice has gone. Nothing here locks, so calls
 * must not overlap between threads.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Voices playing at once before the vector would grow: more than a busy scene needs.
constexpr size_t VOICE_RESERVE = 64;
// Stream frames decoded per step.
constexpr size_t STREAM_CHUNK = 2048;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Passes quiet samples straight through and bends loud ones smoothly under full scale.
float SoftLimit(float x) {
    constexpr float knee = AudioMixer::LIMIT_KNEE;
    constexpr float room = 1.0f - knee;
    const float a = std::fabs(x);
    if (a <= knee) {
        return x;
    }
    // The curve leaves the knee with slope 1, so there is no corner where it joins the straight
    // part. An input of 1.0 gives 0.9 + 0.1 * tanh(1), about 0.976.
    const float bent = knee + room * std::tanh((a - knee) / room);
    // For large inputs tanh rounds to 1, so the cap is what keeps the result below full scale.
    return std::copysign(std::min(bent, 0.999f), x);
}

} // namespace

AudioMixer::AudioMixer() {
    m_Voices.reserve(VOICE_RESERVE);
    // One chunk of scratch space, overwritten by each stream voice in turn, so reading a stream
    // needs no new buffer per Mix.
    m_StreamBuffer.resize(STREAM_CHUNK * AudioClip::CHANNELS);
}

AudioGroup& AudioMixer::Group(const std::string& name) {
    // An unknown name creates its group here, at full volume and not muted.
    return m_Groups[name];
}

void AudioMixer::SetGroupVolume(const std::string& group, float volume) {
    Group(group).volume = Clamp01(volume);
}

void AudioMixer::SetGroupMuted(const std::string& group, bool muted) {
    Group(group).muted = muted;
}

float AudioMixer::GetGroupVolume(const std::string& group) const {
    const auto it = m_Groups.find(group);
    // A lookup does not create the group; it reports the volume a new one would have.
    return it == m_Groups.end() ? 1.0f : it->second.volume;
}

bool AudioMixer::IsGroupMuted(const std::string& group) const {
    const auto it = m_Groups.find(group);
    return it != m_Groups.end() && it->second.muted;
}

float AudioMixer::EffectiveVolume(const std::string& group, float volume) const {
    return IsGroupMuted(group) ? 0.0f : GetGroupVolume(group) * Clamp01(volume);
}

AudioMixer::VoiceId AudioMixer::NextId() {
    const VoiceId id = m_NextId++;
    // Id 0 stands for "no voice", so the counter skips it when it wraps round after 4294967295.
    if (m_NextId == 0) {
        m_NextId = 1;
    }
    return id;
}

AudioMixer::VoiceId AudioMixer::Play(const AudioClipPtr& clip, const std::string& group, float volume,
                                     bool loop, float pitch) {
    if (!clip) {
        return 0;
    }
    const VoiceId id = NextId();
    // A pitch of 0 or less would never move on; a tiny one would hold a voice for minutes.
    const float speed = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, 0.25f, 4.0f);
    // New voices go at the end and removals keep the order of the rest; OldestPlaying relies on
    // this.
    m_Voices.push_back(Voice{id, clip, nullptr, &Group(group), Clamp01(volume), speed, loop});
    return id;
}

AudioMixer::VoiceId AudioMixer::PlayStream(const AudioStreamPtr& stream, const std::string& group,
                                           float volume, bool loop) {
    if (!stream) {
        return 0;
    }
    const VoiceId id = NextId();
    m_Voices.push_back(Voice{id, nullptr, stream, &Group(group), Clamp01(volume), 1.0f, loop});
    return id;
}

// The pointer leads into m_Voices, so it must not be kept across a call that starts or removes
// voices.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    for (Voice& v : m_Voices) {
        if (v.id == id) {
            return &v;
        }
    }
    return nullptr;
}

void AudioMixer::Stop(VoiceId id) {
    m_Voices.erase(
        std::remove_if(m_Voices.begin(), m_Voices.end(), [&](const Voice& v) { return v.id == id; }),
        m_Voices.end());
}

void AudioMixer::StopAll() {
    m_Voices.clear();
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    return std::any_of(m_Voices.begin(), m_Voices.end(), [&](const Voice& v) { return v.id == id; });
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    if (Voice* v = Find(id)) {
        v->volume = Clamp01(volume);
    }
}

void AudioMixer::FadeTo(VoiceId id, float gain, float seconds, bool stopWhenDone) {
    Voice* v = Find(id);
    if (!v) {
        return;
    }
    v->fadeTarget = Clamp01(gain);
    v->stopAtFadeEnd = stopWhenDone;
    const float frames = std::max(0.0f, seconds) * static_cast<float>(AudioClip::SAMPLE_RATE);
    // A fade shorter than one frame takes effect at once. The voice is only marked done here, so
    // IsPlaying stays true until the next Mix or Advance drops it.
    if (frames < 1.0f) {
        v->fade = v->fadeTarget;
        v->fadeStep = 0;
        v->done = stopWhenDone;
        return;
    }
    // The step starts from the present gain, so a new fade takes over from a running one without a
    // jump. From 1 to 0 in 0.5 s is 24000 frames, a step of -1/24000.
    v->fadeStep = (v->fadeTarget - v->fade) / frames;
}

void AudioMixer::SetFade(VoiceId id, float gain) {
    if (Voice* v = Find(id)) {
        v->fade = Clamp01(gain);
        // Moving the target along with the gain cancels any fade in progress.
        v->fadeTarget = v->fade;
        v->fadeStep = 0;
    }
}

size_t AudioMixer::CountPlaying(const AudioClip* clip) const {
    return static_cast<size_t>(std::count_if(m_Voices.begin(), m_Voices.end(), [&](const Voice& v) {
        return v.clip.get() == clip && !v.stopAtFadeEnd;
    }));
}

AudioMixer::VoiceId AudioMixer::OldestPlaying(const AudioClip* clip) const {
    for (const Voice& v : m_Voices) {
        if (v.clip.get() == clip && !v.stopAtFadeEnd) {
            return v.id; // voices are kept in the order they started
        }
    }
    return 0;
}

float AudioMixer::NextGain(Voice& v) {
    if (v.fadeStep != 0) {
        v.fade += v.fadeStep;
        // Rounding can carry the gain past its target, so it is tested in the direction of travel
        // and then set exactly to the target.
        if ((v.fadeStep > 0 && v.fade >= v.fadeTarget) || (v.fadeStep < 0 && v.fade <= v.fadeTarget)) {
            v.fade = v.fadeTarget;
            v.fadeStep = 0;
            v.done = v.stopAtFadeEnd;
        }
    }
    return v.fade;
}

void AudioMixer::AdvanceFade(Voice& v, size_t frames) {
    if (v.fadeStep == 0) {
        return;
    }
    v.fade += v.fadeStep * static_cast<float>(frames);
    if ((v.fadeStep > 0 && v.fade >= v.fadeTarget) || (v.fadeStep < 0 && v.fade <= v.fadeTarget)) {
        v.fade = v.fadeTarget;
        v.fadeStep = 0;
        v.done = v.done || v.stopAtFadeEnd;
    }
}

// The whole distance is covered in one step, which may span several loops: in a clip of 1000
// frames, position 900 plus 2500 frames at pitch 1 is 3400, and fmod leaves 400.
void AudioMixer::AdvancePosition(Voice& v, size_t frames, size_t length) {
    v.position += static_cast<double>(v.pitch) * static_cast<double>(frames);
    if (v.position < static_cast<double>(length)) {
        return;
    }
    if (v.loop && length > 0) {
        v.position = std::fmod(v.position, static_cast<double>(length));
    } else {
        v.done = true;
    }
}

void AudioMixer::MixClip(Voice& v, float* out, size_t frames) {
    const float gain = v.group->muted ? 0.0f : v.group->volume * v.volume;
    const std::vector<float>& samples = v.clip->GetSamples();
    const size_t clipFrames = v.clip->GetFrameCount();
    if (clipFrames == 0) {
        v.done = true;
        return;
    }
    if (!v.clip->HasSamples()) {
        // A stand-in: nothing to hear, only its time passes.
        AdvanceFade(v, frames);
        AdvancePosition(v, frames, clipFrames);
        return;
    }
    for (size_t i = 0; i < frames && !v.done; ++i) {
        // The end is tested before a frame is read, so a clip that finishes exactly with the
        // buffer is marked done only in the next Mix.
        if (v.position >= static_cast<double>(clipFrames)) {
            if (!v.loop) {
                v.done = true;
                break;
            }
            v.position -= static_cast<double>(clipFrames);
        }
        // The position is split into a whole frame and a fraction for linear interpolation: 10.25
        // mixes three quarters of frame 10 with one quarter of frame 11.
        const size_t at = static_cast<size_t>(v.position);
        const float frac = static_cast<float>(v.position - static_cast<double>(at));
        // The next frame for the in-between value: the first again when looping, silence after the end.
        const size_t next = at + 1 < clipFrames ? at + 1 : (v.loop ? 0 : at);
        const float g = gain * NextGain(v);
        for (int c = 0; c < AudioClip::CHANNELS; ++c) {
            // On the last frame of a clip that does not loop, both indexes are the same, so the
            // last sample is held without blending.
            const float a = samples[at * 2 + static_cast<size_t>(c)];
            const float b = samples[next * 2 + static_cast<size_t>(c)];
            out[i * 2 + static_cast<size_t>(c)] += (a + (b - a) * frac) * g;
        }
        v.position += static_cast<double>(v.pitch);
    }
}

void AudioMixer::MixStream(Voice& v, float* out, size_t frames) {
    const float gain = v.group->muted ? 0.0f : v.group->volume * v.volume;
    // Advance moves only the position, so the stream has to catch up with one Seek before it is
    // read again.
    if (v.streamMoved) {
        v.stream->Seek(static_cast<size_t>(v.position));
        v.streamMoved = false;
    }
    size_t written = 0;
    bool rewound = false;
    while (written < frames && !v.done) {
        // The scratch buffer holds STREAM_CHUNK frames, so longer requests are split: 5000 frames
        // are read as 2048, 2048 and 904.
        const size_t want = std::min(frames - written, STREAM_CHUNK);
        const size_t got = v.stream->Read(m_StreamBuffer.data(), want);
        for (size_t i = 0; i < got && !v.done; ++i) {
            const float g = gain * NextGain(v);
            out[(written + i) * 2] += m_StreamBuffer[i * 2] * g;
            out[(written + i) * 2 + 1] += m_StreamBuffer[i * 2 + 1] * g;
        }
        written += got;
        // Keeps the position in step with what was read, because Advance counts on from it and a
        // later Seek uses it.
        v.position += static_cast<double>(got);
        if (got < want) {
            // The end: once round again for a loop (twice in a row means the stream is empty).
            if (!v.loop || rewound) {
                v.done = true;
                break;
            }
            // The loop goes on after the rewind, so the start of the stream fills the rest of this
            // same buffer and leaves no gap at the seam.
            v.stream->Rewind();
            v.position = 0;
            rewound = true;
        } else {
            rewound = false;
        }
    }
}

void AudioMixer::Mix(float* out, size_t frames) {
    // Voices add to the buffer, so it must start at zero.
    std::fill(out, out + frames * AudioClip::CHANNELS, 0.0f);
    for (Voice& v : m_Voices) {
        if (v.stream) {
            MixStream(v, out, frames);
        } else {
            MixClip(v, out, frames);
        }
    }
    // The limit applies to the sum and not to each voice: two samples of 0.6 add up to 1.2, which
    // comes out at the 0.999 cap.
    for (size_t i = 0; i < frames * AudioClip::CHANNELS; ++i) {
        out[i] = SoftLimit(out[i]);
    }
    // Voices are removed only after the loop, since erasing inside it would invalidate the
    // iteration.
    DropDone();
}

void AudioMixer::Advance(size_t frames) {
    for (Voice& v : m_Voices) {
        AdvanceFade(v, frames);
        if (v.stream) {
            AdvancePosition(v, frames, v.stream->GetFrameCount());
            // The stream itself is left alone, so any number of Advance calls costs a single Seek
            // at the next Mix.
            v.streamMoved = true;
        } else {
            AdvancePosition(v, frames, v.clip->GetFrameCount());
        }
    }
    DropDone();
}

void AudioMixer::DropDone() {
    m_Voices.erase(std::remove_if(m_Voices.begin(), m_Voices.end(), [](const Voice& v) { return v.done; }),
                   m_Voices.end());
}

} // namespace Engine
