#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace Engine {

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
} // namespace

void AudioMixer::SetGroupVolume(const std::string& group, float volume) {
    m_Groups[group].volume = Clamp01(volume);
}

void AudioMixer::SetGroupMuted(const std::string& group, bool muted) {
    m_Groups[group].muted = muted;
}

float AudioMixer::GetGroupVolume(const std::string& group) const {
    const auto it = m_Groups.find(group);
    return it == m_Groups.end() ? 1.0f : it->second.volume;
}

bool AudioMixer::IsGroupMuted(const std::string& group) const {
    const auto it = m_Groups.find(group);
    return it != m_Groups.end() && it->second.muted;
}

float AudioMixer::EffectiveVolume(const std::string& group, float volume) const {
    return IsGroupMuted(group) ? 0.0f : GetGroupVolume(group) * Clamp01(volume);
}

AudioMixer::VoiceId AudioMixer::Play(const AudioClipPtr& clip, const std::string& group, float volume,
                                     bool loop) {
    if (!clip) {
        return 0;
    }
    const VoiceId id = m_NextId++;
    if (m_NextId == 0) {
        m_NextId = 1;
    }
    m_Voices.push_back(Voice{id, clip, group, Clamp01(volume), loop});
    return id;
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
    for (Voice& v : m_Voices) {
        if (v.id == id) {
            v.volume = Clamp01(volume);
        }
    }
}

void AudioMixer::Mix(float* out, size_t frames) {
    std::fill(out, out + frames * AudioClip::CHANNELS, 0.0f);
    for (Voice& v : m_Voices) {
        const float gain = EffectiveVolume(v.group, v.volume);
        const std::vector<float>& samples = v.clip->GetSamples();
        const size_t clipFrames = v.clip->GetFrameCount();
        for (size_t i = 0; i < frames && clipFrames > 0; ++i) {
            if (v.frame >= clipFrames) {
                if (!v.loop) {
                    break;
                }
                v.frame = 0;
            }
            out[i * 2] += samples[v.frame * 2] * gain;
            out[i * 2 + 1] += samples[v.frame * 2 + 1] * gain;
            ++v.frame;
        }
    }
    for (size_t i = 0; i < frames * AudioClip::CHANNELS; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
    m_Voices.erase(
        std::remove_if(m_Voices.begin(), m_Voices.end(),
                       [](const Voice& v) { return !v.loop && v.frame >= v.clip->GetFrameCount(); }),
        m_Voices.end());
}

} // namespace Engine
