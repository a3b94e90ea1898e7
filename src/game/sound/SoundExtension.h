#pragma once

#include "engine/core/Math.h"

#include <string>

namespace Framework {
class SoundComponent;
class SettingComponent;
} // namespace Framework

namespace Game {

// Playing the game's sounds by their table rows, and the mutes and volumes of sound groups
// that are remembered in the setting store.
class SoundExtension {
public:
    // Seconds the music of one world takes to fade into the next.
    static constexpr float MUSIC_FADE_SECONDS = 1.5f;
    // Pickups closer together than this count as one run, each a step higher.
    static constexpr float PICKUP_RUN_SECONDS = 0.35f;
    // Each pickup of a run plays this much faster than the one before (about a semitone)...
    static constexpr float PICKUP_PITCH_STEP = 1.06f;
    // ...up to this, so a long shower tops out instead of squeaking.
    static constexpr float PICKUP_PITCH_MAX = 1.5f;

    // Plays the "Sound" row `soundId` at its volume; 0 when it can't (a missing row is logged).
    static int PlaySound(int soundId, float pitch = 1);
    // As PlaySound, heard quieter the farther `position` is from the digger, as the row's
    // spatial blend and distance say.
    static int PlaySoundAt(int soundId, const Engine::Vector3& position);
    // Plays a pickup row with a pitch that climbs while pickups come in quick succession.
    static int PlayPickupSound(int soundId);
    // Stops a sound started by PlaySound (looping ones), fading over `fadeSeconds`.
    static void StopSound(int serialId, float fadeSeconds = 0.2f);
    // Stops every sound of the "Sound" row `soundId` that still plays (a loop such as the
    // boat's ride), fading over `fadeSeconds`.
    static void StopSoundRow(int soundId, float fadeSeconds);
    // Plays the "UISound" row `uiSoundId`.
    static int PlayUISound(int uiSoundId);
    // Loops the "Music" row `musicId`, faded in over the music that played before.
    static void PlayMusic(int musicId);
    // Loops the music of world `worldId`: the "Music" row of the same number, or the first
    // row for a world that has none of its own.
    static void PlayWorldMusic(int worldId);
    // The asset name of the music looping now; empty when none.
    static std::string GetMusicAssetName();

    // Mutes or unmutes the group, stores "Setting.<group>Muted" and saves the store.
    static void Mute(Framework::SoundComponent& soundComponent, const std::string& soundGroupName, bool mute);
    // Sets the group's volume, stores "Setting.<group>Volume" and saves the store.
    static void SetVolume(Framework::SoundComponent& soundComponent, const std::string& soundGroupName,
                          float volume);
    // Forgets the run of quick pickups: the next one plays at pitch 1 (a new game, a test).
    static void ResetPickupRun() {
        s_LastPickupTime = -1000;
        s_PickupPitch = 1;
    }
    // The setting store written to (GameEntry's when not set; tests set their own).
    static void SetSettingComponent(Framework::SettingComponent* setting) { s_Setting = setting; }

private:
    static Framework::SettingComponent* Setting();
    static inline Framework::SettingComponent* s_Setting = nullptr;
    // The run of quick pickups: when the last one came (unscaled seconds) and its pitch.
    static inline float s_LastPickupTime = -1000;
    static inline float s_PickupPitch = 1;
};

} // namespace Game
