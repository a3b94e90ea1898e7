/*
 * Plays one tracked clip and any number of untracked one-shots through the active audio system's
 * mixer, and starts nothing when no system is active. m_Voice is 0 or the id of the last tracked
 * sound; it stays set when the sound ends by itself, so IsPlaying asks the mixer.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

namespace Engine {

// m_Voice is not copied, since a shared id would let the copy stop the original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentT(other), clip(other.clip), group(other.group), volume(other.volume), loop(other.loop),
      playOnEnable(other.playOnEnable) {}

void AudioSource::Play() {
    Stop();
    if (AudioSystem* audio = AudioSystem::GetActive()) {
        m_Voice = audio->GetMixer().Play(clip, group, volume, loop);
    }
}

void AudioSource::Stop() {
    if (AudioSystem* audio = AudioSystem::GetActive(); audio && m_Voice) {
        audio->GetMixer().Stop(m_Voice);
    }
    m_Voice = 0;
}

bool AudioSource::IsPlaying() const {
    const AudioSystem* audio = AudioSystem::GetActive();
    return audio && m_Voice && const_cast<AudioSystem*>(audio)->GetMixer().IsPlaying(m_Voice);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (AudioSystem* audio = AudioSystem::GetActive()) {
        // The id is dropped, so Stop and SetVolume do not reach a one-shot.
        audio->GetMixer().Play(oneShot, group, volume * volumeScale, false);
    }
}

void AudioSource::SetVolume(float value) {
    volume = value;
    if (AudioSystem* audio = AudioSystem::GetActive(); audio && m_Voice) {
        audio->GetMixer().SetVolume(m_Voice, value);
    }
}

void AudioSource::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

} // namespace Engine
