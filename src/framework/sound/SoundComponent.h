#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "framework/resource/LoadAssetCallbacks.h"
#include "framework/sound/SoundGroup.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Framework {

// How one sound is played.
struct PlaySoundParams {
    float volume = 1;        // 0 to 1, times the group's volume
    float pitch = 1;         // playback speed: above 1 higher and shorter
    bool loop = false;       // plays until stopped
    float fadeInSeconds = 0; // rises from silence over this long
    int tag = 0;             // the caller's id of the sound (a table row), kept in the history
};

// One entry of the history of sounds asked to play.
struct PlayedSound {
    int tag = 0;
    const std::string* assetName = nullptr;
    const std::string* group = nullptr;
    float pitch = 1;
    float time = 0; // unscaled seconds since start when it was asked for
};

// The sound manager: sound groups with their mutes and volumes, the clips loaded through the
// resource manager, and the sounds playing in them through the audio mixer. Short clips are
// decoded once when loaded; streamed ones (music) are decoded while they play. With no audio
// system running nothing is heard, but the history still lists what was asked for.
class SoundComponent : public Engine::Component {
public:
    // How many entries the history keeps.
    static constexpr size_t HISTORY_SIZE = 100;
    // How many copies of one clip may sound at once; the oldest makes room for a new one, so a
    // shower of pickups stays a patter instead of a roar.
    static constexpr size_t MAX_VOICES_PER_CLIP = 4;
    // A clip asked for again this soon after it started (a share of its length, at most
    // MAX_RESTART_GAP seconds) is not started again: ten drops landing in one frame are one
    // chime, and a quickening payment stays a run of ticks rather than a buzz.
    static constexpr float RESTART_GAP_SHARE = 0.3f;
    static constexpr float MAX_RESTART_GAP = 0.25f;
    // How quickly a voice making room goes quiet.
    static constexpr float STEAL_FADE_SECONDS = 0.006f;

    // Reads an asset's bytes on the manager's behalf (the resource manager's LoadAsset).
    using AssetLoader = std::function<void(const std::string& assetName, int priority,
                                           LoadAssetCallbacks callbacks, const void* userData)>;
    struct LoadSoundCallbacks {
        std::function<void(const std::string& assetName, const void* userData)> success;
        std::function<void(const std::string& assetName, const std::string& errorMessage,
                           const void* userData)>
            failure;
    };

    SoundComponent() = default;
    ~SoundComponent() override;

    // A fresh manager with the same groups, mutes, volumes and loader, nothing loaded or playing.
    std::unique_ptr<Engine::Component> Clone() const override;
    bool WantsFrameCalls() const override { return false; }

    // Adds a group; false when the name is empty or taken.
    bool AddSoundGroup(const std::string& name);
    bool HasSoundGroup(const std::string& name) const { return GetSoundGroup(name) != nullptr; }
    // The group of that name, or null.
    SoundGroup* GetSoundGroup(const std::string& name) const;
    size_t GetSoundGroupCount() const { return m_Groups.size(); }

    void SetAssetLoader(AssetLoader loader) { m_Loader = std::move(loader); }
    // Whether loaded clips are decoded (the default). A run that nobody hears (headless,
    // screenshots) only checks their headers and keeps silent stand-ins of the same length:
    // the boot stays short and every sound still starts, ends and is listed as it would be.
    void SetDecodeSounds(bool decode) { m_DecodeSounds = decode; }
    // Loads a sound asset in a later frame and keeps it for PlaySound; `streamed` ones are
    // only checked now and decoded while they play. Exactly one callback runs. A name loaded
    // before succeeds at once.
    void LoadSound(const std::string& assetName, bool streamed, int priority, LoadSoundCallbacks callbacks,
                   const void* userData = nullptr);
    // Keeps a sound from bytes at hand; false with `error` filled in when they don't decode.
    bool AddSound(const std::string& assetName, AssetBytes bytes, bool streamed, std::string* error);
    bool HasSound(const std::string& assetName) const { return m_Sounds.count(assetName) > 0; }

    // Starts a loaded sound in a group and returns its serial id; 0 when the group does not
    // exist or the sound was never loaded (logged once per name).
    int PlaySound(const std::string& soundAssetName, const std::string& groupName,
                  const PlaySoundParams& params = {});
    bool IsPlaying(int serialId) const;
    // Stops one sound, fading it out over `fadeOutSeconds`; false when it was not playing.
    bool StopSound(int serialId, float fadeOutSeconds = 0);
    // Sounds still being loaded (none: loads complete before playing) and sounds playing.
    void StopAllLoadingSounds() {}
    void StopAllLoadedSounds();
    // Stops every playing sound started with `tag` in `groupName`, fading over `fadeOutSeconds`.
    void StopSoundsTagged(int tag, const std::string& groupName, float fadeOutSeconds);
    // Sounds started by this manager that still play.
    size_t GetPlayingCount() const;

    // Loops a streamed sound in `groupName` as the one music: the one playing before fades
    // out while this one fades in, both over `fadeSeconds`. Asking for the music already
    // playing changes nothing. False when the sound is not loaded.
    bool PlayMusic(const std::string& soundAssetName, const std::string& groupName, float fadeSeconds,
                   int tag = 0);
    // Fades the music out.
    void StopMusic(float fadeSeconds);
    // The asset name of the music looping now; empty when none.
    const std::string& GetMusicAssetName() const;

    // The sounds asked to play since start, oldest first, at most HISTORY_SIZE.
    std::vector<PlayedSound> GetPlayedSounds() const;

private:
    struct Sound {
        Engine::AudioClipPtr clip; // short sounds
        AssetBytes bytes;          // streamed sounds, opened anew for every play
        size_t silentFrames = 0;   // streamed sounds in runs nobody hears: their length
        double lastStart = -1e9;   // unscaled seconds
    };

    void Remember(int tag, const std::string* assetName, const std::string* group, float pitch);
    int StartVoice(const std::string& assetName, Sound& sound, const std::string& group,
                   const PlaySoundParams& params);

    std::vector<std::unique_ptr<SoundGroup>> m_Groups;
    std::map<std::string, Sound> m_Sounds; // nodes stay put: the history points at their names
    std::map<std::string, bool> m_Warned;
    struct Started {
        int id;  // the mixer's
        int tag; // the caller's
        const std::string* group;
    };
    std::vector<Started> m_Voices; // the sounds started here
    AssetLoader m_Loader;
    bool m_DecodeSounds = true;
    std::array<PlayedSound, HISTORY_SIZE> m_History{};
    size_t m_HistoryNext = 0;
    size_t m_HistoryCount = 0;
    int m_MusicSerial = 0;
    const std::string* m_MusicName = nullptr;
    int m_NextSilentId = -1; // ids handed out while no audio runs, below 0 so they never play
};

} // namespace Framework
