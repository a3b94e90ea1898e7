#pragma once

#include <string>

namespace Framework {
class SoundComponent;
class SettingComponent;
} // namespace Framework

namespace Game {

// Mutes and volumes of sound groups that are remembered in the setting store.
class SoundExtension {
public:
    // Mutes or unmutes the group, stores "Setting.<group>Muted" and saves the store.
    static void Mute(Framework::SoundComponent& soundComponent, const std::string& soundGroupName, bool mute);
    // Sets the group's volume, stores "Setting.<group>Volume" and saves the store.
    static void SetVolume(Framework::SoundComponent& soundComponent, const std::string& soundGroupName,
                          float volume);
    // The setting store written to (GameEntry's when not set; tests set their own).
    static void SetSettingComponent(Framework::SettingComponent* setting) { s_Setting = setting; }

private:
    static Framework::SettingComponent* Setting();
    static inline Framework::SettingComponent* s_Setting = nullptr;
};

} // namespace Game
