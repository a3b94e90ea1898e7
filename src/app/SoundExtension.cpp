#include "app/SoundExtension.h"

#include "app/Constant.h"
#include "engine/core/Log.h"
#include "framework/GameEntry.h"
#include "framework/setting/SettingComponent.h"
#include "framework/sound/SoundComponent.h"

#include <fmt/format.h>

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

} // namespace

// s_Setting takes precedence over the framework's component when it is set. The result can be
// null, so callers test it.
Framework::SettingComponent* SoundExtension::Setting() {
    return s_Setting ? s_Setting : Framework::GameEntry::Setting;
}

// An unknown group changes and stores nothing. Without a settings component the group is still
// muted, but the choice is not saved.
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
        // The key is built from the group's name, so each group keeps its own value; fmt::runtime
        // is used because the pattern is not checked at compile time.
        setting->SetFloat(fmt::format(fmt::runtime(Constant::Setting::SoundGroupVolume), soundGroupName),
                          volume);
        setting->Save();
    }
}

} // namespace Game
