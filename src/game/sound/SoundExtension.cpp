#include "game/sound/SoundExtension.h"

#include "data/rows/DRMusic.h"
#include "data/rows/DRSound.h"
#include "data/rows/DRUISound.h"
#include "data/settings/Constant.h"
#include "data/tables/DataTableComponentExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/GameEntry.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/setting/SettingComponent.h"
#include "framework/sound/SoundComponent.h"
#include "game/AssetUtility.h"
#include "game/QuarnContext.h"
#include "game/characters/Player.h"
#include "game/controller/GameBaseController.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <map>

namespace Game {

namespace {

// The group, or null with the warning the designers know.
Framework::SoundGroup* FindGroup(Framework::SoundComponent& sound, const std::string& name) {
    if (name.empty()) {
        Engine::Log::Warning("Sound group is invalid.");
        return nullptr;
    }
    Framework::SoundGroup* group = sound.GetSoundGroup(name);
    if (!group) {
        Engine::Log::Warning("Sound group '{}' is invalid.", name);
    }
    return group;
}

template <class T> const T* Row(int id) {
    const Framework::DataTableComponent* tables = Framework::GameEntry::DataTable;
    if (!tables || !Framework::GameEntry::Sound) {
        return nullptr;
    }
    return DataTableComponentExtension::GetItem<T>(*tables, id);
}

// The sound asset names, built once per row: a sound played often should not format a path.
const std::string& SoundAsset(const std::string& name) {
    static std::map<std::string, std::string> names;
    auto it = names.find(name);
    if (it == names.end()) {
        it = names.emplace(name, AssetUtility::GetSoundAsset(name)).first;
    }
    return it->second;
}

int Play(const DRSound& row, int soundId, float volume, float pitch) {
    Framework::PlaySoundParams params;
    params.volume = volume;
    params.pitch = pitch;
    params.loop = row.Loop();
    params.tag = soundId;
    return Framework::GameEntry::Sound->PlaySound(SoundAsset(row.AssetName()), "Sound", params);
}

// How loud a positional sound is at `distance`: the flat share always, the positional share
// falling off to nothing at the row's distance.
float DistanceGain(const DRSound& row, float distance) {
    const float blend = std::clamp(row.SpatialBlend(), 0.0f, 1.0f);
    const float reach =
        row.MaxDistance() > 0 ? std::clamp(1.0f - distance / row.MaxDistance(), 0.0f, 1.0f) : 1.0f;
    return (1.0f - blend) + blend * reach;
}

} // namespace

int SoundExtension::PlaySound(int soundId, float pitch) {
    const DRSound* row = Row<DRSound>(soundId);
    return row ? Play(*row, soundId, row->Volume(), pitch) : 0;
}

int SoundExtension::PlaySoundAt(int soundId, const Engine::Vector3& position) {
    const DRSound* row = Row<DRSound>(soundId);
    if (!row) {
        return 0;
    }
    float gain = 1;
    if (QuarnContext::HasInstance() && QuarnContext::Instance()->GameController()) {
        if (const Quarn::Player* player = QuarnContext::Instance()->GameController()->GetPlayer()) {
            const Engine::Vector3 d = position - player->GetTransform()->GetPosition();
            gain = DistanceGain(*row, std::sqrt(d.x * d.x + d.z * d.z));
        }
    }
    if (gain <= 0.01f) {
        return 0; // out of earshot
    }
    return Play(*row, soundId, row->Volume() * gain, 1);
}

int SoundExtension::PlayPickupSound(int soundId) {
    const float now = Engine::Time::GetUnscaledTime();
    // A clock that went back is a new game's: no run carries over into it.
    s_PickupPitch = now >= s_LastPickupTime && now - s_LastPickupTime <= PICKUP_RUN_SECONDS
                        ? std::min(s_PickupPitch * PICKUP_PITCH_STEP, PICKUP_PITCH_MAX)
                        : 1.0f;
    s_LastPickupTime = now;
    return PlaySound(soundId, s_PickupPitch);
}

void SoundExtension::StopSound(int serialId, float fadeSeconds) {
    if (Framework::GameEntry::Sound && serialId != 0) {
        Framework::GameEntry::Sound->StopSound(serialId, fadeSeconds);
    }
}

void SoundExtension::StopSoundRow(int soundId, float fadeSeconds) {
    if (Framework::GameEntry::Sound) {
        Framework::GameEntry::Sound->StopSoundsTagged(soundId, "Sound", fadeSeconds);
    }
}

int SoundExtension::PlayUISound(int uiSoundId) {
    const DRUISound* row = Row<DRUISound>(uiSoundId);
    if (!row) {
        return 0;
    }
    Framework::PlaySoundParams params;
    params.volume = row->Volume();
    params.tag = uiSoundId;
    return Framework::GameEntry::Sound->PlaySound(SoundAsset(row->AssetName()), "UISound", params);
}

void SoundExtension::PlayMusic(int musicId) {
    const DRMusic* row = Row<DRMusic>(musicId);
    if (!row) {
        return;
    }
    Framework::GameEntry::Sound->PlayMusic(AssetUtility::GetMusicAsset(row->AssetName()), "Music",
                                           MUSIC_FADE_SECONDS, musicId);
}

void SoundExtension::PlayWorldMusic(int worldId) {
    const Framework::DataTableComponent* tables = Framework::GameEntry::DataTable;
    const Framework::DataTable<DRMusic>* music = tables ? tables->GetDataTable<DRMusic>() : nullptr;
    if (!music || music->Count() == 0) {
        return;
    }
    PlayMusic(music->GetDataRow(worldId) ? worldId : music->GetAllDataRows().front()->Id());
}

std::string SoundExtension::GetMusicAssetName() {
    return Framework::GameEntry::Sound ? Framework::GameEntry::Sound->GetMusicAssetName() : std::string();
}

Framework::SettingComponent* SoundExtension::Setting() {
    return s_Setting ? s_Setting : Framework::GameEntry::Setting;
}

void SoundExtension::Mute(Framework::SoundComponent& soundComponent, const std::string& soundGroupName,
                          bool mute) {
    Framework::SoundGroup* group = FindGroup(soundComponent, soundGroupName);
    if (!group) {
        return;
    }
    group->SetMute(mute);
    if (Framework::SettingComponent* setting = Setting()) {
        setting->SetBool(fmt::format(fmt::runtime(Constant::Setting::SoundGroupMuted), soundGroupName), mute);
        setting->Save();
    }
}

void SoundExtension::SetVolume(Framework::SoundComponent& soundComponent, const std::string& soundGroupName,
                               float volume) {
    Framework::SoundGroup* group = FindGroup(soundComponent, soundGroupName);
    if (!group) {
        return;
    }
    group->SetVolume(volume);
    if (Framework::SettingComponent* setting = Setting()) {
        setting->SetFloat(fmt::format(fmt::runtime(Constant::Setting::SoundGroupVolume), soundGroupName),
                          volume);
        setting->Save();
    }
}

} // namespace Game
