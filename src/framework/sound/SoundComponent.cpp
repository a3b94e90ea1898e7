/*
 * Keeps sounds by asset name and turns requests to play them into voices of the active mixer.
 * LoadSound and AddSound store a clip or what a stream needs; PlaySound notes each valid request
 * in a ring-shaped history and passes it to StartVoice, which may start a voice or drop a repeat.
 * Ids carry the outcome: above 0 a mixer voice, below 0 an accepted request that makes no sound, 0
 * a failure. History, voices and music hold pointers to names inside m_Sounds and m_Groups, so
 * those entries must stay put.
 */
#include "framework/sound/SoundComponent.h"

#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Framework {

namespace {

// Looked up at each use and not kept, so callers must handle null, which means no audio system is
// active.
Engine::AudioMixer* Mixer() {
    Engine::AudioSystem* audio = Engine::AudioSystem::GetActive();
    return audio ? &audio->GetMixer() : nullptr;
}

} // namespace

SoundComponent::~SoundComponent() = default;

std::unique_ptr<Engine::Component> SoundComponent::Clone() const {
    auto copy = std::make_unique<SoundComponent>();
    for (const auto& group : m_Groups) {
        // Groups are copied, not shared, so a mute or volume changed on the clone leaves this
        // manager's own group as it was.
        copy->m_Groups.push_back(std::make_unique<SoundGroup>(*group));
    }
    copy->m_Loader = m_Loader;
    copy->m_DecodeSounds = m_DecodeSounds;
    return copy;
}

bool SoundComponent::AddSoundGroup(const std::string& name) {
    if (name.empty() || HasSoundGroup(name)) {
        return false;
    }
    m_Groups.push_back(std::make_unique<SoundGroup>(name));
    return true;
}

SoundGroup* SoundComponent::GetSoundGroup(const std::string& name) const {
    for (const auto& group : m_Groups) {
        if (group->GetName() == name) {
            return group.get();
        }
    }
    return nullptr;
}

bool SoundComponent::AddSound(const std::string& assetName, AssetBytes bytes, bool streamed,
                              std::string* error) {
    Sound sound;
    if (streamed) {
        // The headers are checked now, so a broken file is found at load and not mid-game; runs
        // nobody hears keep only the length and set up no decoder.
        if (!m_DecodeSounds) {
            const auto probed = Engine::SilentAudioStream::ProbeOgg(assetName, bytes, error);
            if (!probed) {
                return false;
            }
            sound.silentFrames = probed->GetFrameCount();
        } else if (!Engine::OggAudioStream::Open(assetName, bytes, error)) {
            return false;
        } else {
            // The stream opened for the check is dropped; StartVoice opens a new one from these
            // bytes for each play. Silent runs leave them null, which is how StartVoice knows to
            // pick the silent stream.
            sound.bytes = std::move(bytes);
        }
    } else {
        if (!bytes) {
            if (error) {
                *error = "the file is empty";
            }
            return false;
        }
        sound.clip = m_DecodeSounds
                         ? Engine::AudioClip::DecodeOgg(assetName, bytes->data(), bytes->size(), error)
                         : Engine::AudioClip::ProbeOgg(assetName, bytes->data(), bytes->size(), error);
        if (!sound.clip) {
            return false;
        }
    }
    // A name added again replaces the sound in the same map node, so pointers to its key stay
    // valid.
    m_Sounds[assetName] = std::move(sound);
    return true;
}

void SoundComponent::LoadSound(const std::string& assetName, bool streamed, int priority,
                               LoadSoundCallbacks callbacks, const void* userData) {
    // Success runs inside this call here, before LoadSound returns. The `streamed` flag isn't
    // compared, so a sound already held keeps the form it has.
    if (HasSound(assetName)) {
        if (callbacks.success) {
            callbacks.success(assetName, userData);
        }
        return;
    }
    if (!m_Loader) {
        if (callbacks.failure) {
            callbacks.failure(assetName, "no asset loader is set", userData);
        }
        return;
    }
    // Both lambdas below need the callbacks, and a std::function must be able to copy what it
    // holds, so they share one set.
    auto shared = std::make_shared<LoadSoundCallbacks>(std::move(callbacks));
    LoadAssetCallbacks load;
    load.success = [this, shared, streamed](const std::string& name, AssetBytes bytes, float,
                                            const void* data) {
        std::string error;
        if (!AddSound(name, std::move(bytes), streamed, &error)) {
            if (shared->failure) {
                shared->failure(name, error, data);
            }
            return;
        }
        if (shared->success) {
            shared->success(name, data);
        }
    };
    load.failure = [shared](const std::string& name, const std::string& error, const void* data) {
        if (shared->failure) {
            shared->failure(name, error, data);
        }
    };
    m_Loader(assetName, priority, std::move(load), userData);
}

void SoundComponent::Remember(int tag, const std::string* assetName, const std::string* group, float pitch) {
    // Once the ring is full this overwrites the oldest entry. Names are stored as pointers, so
    // they must belong to the manager and not to the caller.
    m_History[m_HistoryNext] = PlayedSound{tag, assetName, group, pitch, Engine::Time::GetUnscaledTime()};
    m_HistoryNext = (m_HistoryNext + 1) % HISTORY_SIZE;
    m_HistoryCount = std::min(m_HistoryCount + 1, HISTORY_SIZE);
}

std::vector<PlayedSound> SoundComponent::GetPlayedSounds() const {
    std::vector<PlayedSound> out;
    out.reserve(m_HistoryCount);
    // Index of the oldest entry. After 3 plays next and count are both 3, giving 100 % 100 = 0;
    // after 130 plays next is 30 and count 100, giving 30. HISTORY_SIZE is added before
    // subtracting because size_t can't go below 0.
    const size_t first = (m_HistoryNext + HISTORY_SIZE - m_HistoryCount) % HISTORY_SIZE;
    for (size_t i = 0; i < m_HistoryCount; ++i) {
        out.push_back(m_History[(first + i) % HISTORY_SIZE]);
    }
    return out;
}

int SoundComponent::StartVoice(const std::string& assetName, Sound& sound, const std::string& group,
                               const PlaySoundParams& params) {
    Engine::AudioMixer* mixer = Mixer();
    if (!mixer) {
        return m_NextSilentId--;
    }
    if (sound.clip && !params.loop) {
        const double now = Engine::Time::GetUnscaledTime();
        // A 0.5 second clip gets a gap of 0.15, a 2 second one is capped at 0.25. A dropped repeat
        // leaves lastStart alone: with a gap of 0.25 and a request each 0.1 seconds, the clip
        // starts at 0, skips 0.1 and 0.2, and starts again at 0.3.
        const double gap = std::min(MAX_RESTART_GAP, RESTART_GAP_SHARE * sound.clip->GetLength());
        if (now - sound.lastStart < gap) {
            return m_NextSilentId--;
        }
        sound.lastStart = now;
    }
    // Voices that ended are forgotten here, when a new one comes, so no frame pays for it.
    m_Voices.erase(
        std::remove_if(m_Voices.begin(), m_Voices.end(),
                       [&](const Started& s) { return !mixer->IsPlaying(static_cast<uint32_t>(s.id)); }),
        m_Voices.end());
    Engine::AudioMixer::VoiceId voice = 0;
    if (sound.clip) {
        // Room is made before Play, so the new voice can't be the one picked as oldest.
        if (mixer->CountPlaying(sound.clip.get()) >= MAX_VOICES_PER_CLIP) {
            // Faded over a few milliseconds, not cut: a cut clicks.
            mixer->FadeTo(mixer->OldestPlaying(sound.clip.get()), 0, STEAL_FADE_SECONDS, true);
        }
        voice = mixer->Play(sound.clip, group, params.volume, params.loop, params.pitch);
    } else {
        std::string error;
        std::shared_ptr<Engine::AudioStream> stream =
            sound.bytes ? std::shared_ptr<Engine::AudioStream>(
                              Engine::OggAudioStream::Open(assetName, sound.bytes, &error))
                        : std::make_shared<Engine::SilentAudioStream>(assetName, sound.silentFrames);
        if (!stream) {
            Engine::Log::Error("Can't play sound '{}': {}", assetName, error);
            return 0;
        }
        voice = mixer->PlayStream(stream, group, params.volume, params.loop);
    }
    if (params.fadeInSeconds > 0) {
        // FadeTo takes only the level to end at, so the start from silence is set first.
        mixer->SetFade(voice, 0);
        mixer->FadeTo(voice, 1, params.fadeInSeconds);
    }
    // Only the address of the group name is kept, so `group` must outlive the entry; PlaySound
    // passes the SoundGroup's own name.
    m_Voices.push_back(Started{static_cast<int>(voice), params.tag, &group});
    return static_cast<int>(voice);
}

int SoundComponent::PlaySound(const std::string& soundAssetName, const std::string& groupName,
                              const PlaySoundParams& params) {
    const SoundGroup* group = GetSoundGroup(groupName);
    if (!group) {
        return 0;
    }
    const auto it = m_Sounds.find(soundAssetName);
    if (it == m_Sounds.end()) {
        if (!m_Warned[soundAssetName]) {
            m_Warned[soundAssetName] = true;
            Engine::Log::Warning("Sound '{}' is not loaded.", soundAssetName);
        }
        return 0;
    }
    // Noted before the mute check and StartVoice, so muted and dropped requests are in the history
    // too. The map key is passed, not the parameter, whose string may be gone after the call.
    Remember(params.tag, &it->first, &group->GetName(), params.pitch);
    // A muted group would mix a one-shot at zero anyway; loops start so unmuting brings them back.
    if (group->IsMute() && !params.loop) {
        return m_NextSilentId--;
    }
    return StartVoice(it->first, it->second, group->GetName(), params);
}

bool SoundComponent::IsPlaying(int serialId) const {
    const Engine::AudioMixer* mixer = Mixer();
    // The sign is tested before the cast, as -1 would turn into voice id 4294967295.
    return serialId > 0 && mixer && mixer->IsPlaying(static_cast<uint32_t>(serialId));
}

bool SoundComponent::StopSound(int serialId, float fadeOutSeconds) {
    Engine::AudioMixer* mixer = Mixer();
    if (!IsPlaying(serialId) || !mixer) {
        return false;
    }
    const auto voice = static_cast<uint32_t>(serialId);
    if (fadeOutSeconds > 0) {
        mixer->FadeTo(voice, 0, fadeOutSeconds, true);
    } else {
        mixer->Stop(voice);
    }
    return true;
}

bool SoundComponent::PlayMusic(const std::string& soundAssetName, const std::string& groupName,
                               float fadeSeconds, int tag) {
    const auto it = m_Sounds.find(soundAssetName);
    if (it == m_Sounds.end() || !HasSoundGroup(groupName)) {
        PlaySound(soundAssetName, groupName); // says why, once
        return false;
    }
    // Comparing addresses is enough, as m_MusicName points at the map key. A serial below 0 counts
    // as playing, so with no audio running a repeated call changes nothing; music that ended or
    // failed to start is tried again.
    if (m_MusicName == &it->first && (m_MusicSerial < 0 || IsPlaying(m_MusicSerial))) {
        return true;
    }
    // Must come before the new serial and name are stored, because it clears both. With a fade of
    // 2 seconds the old music falls to 0 while the new one rises from 0.
    StopMusic(fadeSeconds);
    PlaySoundParams params;
    params.loop = true;
    params.fadeInSeconds = fadeSeconds;
    params.tag = tag;
    m_MusicSerial = PlaySound(soundAssetName, groupName, params);
    m_MusicName = &it->first;
    return true;
}

void SoundComponent::StopMusic(float fadeSeconds) {
    if (m_MusicSerial != 0) {
        StopSound(m_MusicSerial, fadeSeconds);
    }
    m_MusicSerial = 0;
    m_MusicName = nullptr;
}

const std::string& SoundComponent::GetMusicAssetName() const {
    static const std::string none;
    return m_MusicName ? *m_MusicName : none;
}

void SoundComponent::StopSoundsTagged(int tag, const std::string& groupName, float fadeOutSeconds) {
    for (const Started& s : m_Voices) {
        if (s.tag == tag && *s.group == groupName) {
            // StopSound doesn't change m_Voices, so the loop can go on; for a voice that already
            // ended it does nothing.
            StopSound(s.id, fadeOutSeconds);
        }
    }
}

void SoundComponent::StopAllLoadedSounds() {
    // Everything stops at once without a fade; the loaded sounds and the history stay.
    m_MusicSerial = 0;
    m_MusicName = nullptr;
    if (Engine::AudioMixer* mixer = Mixer()) {
        for (const Started& s : m_Voices) {
            mixer->Stop(static_cast<uint32_t>(s.id));
        }
    }
    m_Voices.clear();
}

size_t SoundComponent::GetPlayingCount() const {
    const Engine::AudioMixer* mixer = Mixer();
    if (!mixer) {
        return 0;
    }
    // The mixer is asked, since m_Voices can still list ended voices until StartVoice next clears
    // them out.
    return static_cast<size_t>(std::count_if(m_Voices.begin(), m_Voices.end(), [&](const Started& s) {
        return mixer->IsPlaying(static_cast<uint32_t>(s.id));
    }));
}

} // namespace Framework
