#pragma once

namespace Game::Constant {

// Keys of the framework's setting store.
namespace Setting {
inline constexpr const char* Language = "Setting.Language";
inline constexpr const char* MusicMuted = "Setting.MusicMuted";
inline constexpr const char* MusicVolume = "Setting.MusicVolume";
inline constexpr const char* SoundMuted = "Setting.SoundMuted";
inline constexpr const char* SoundVolume = "Setting.SoundVolume";
inline constexpr const char* UISoundMuted = "Setting.UISoundMuted";
inline constexpr const char* UISoundVolume = "Setting.UISoundVolume";
// Patterns with {0} = the sound group's name.
inline constexpr const char* SoundGroupMuted = "Setting.{0}Muted";
inline constexpr const char* SoundGroupVolume = "Setting.{0}Volume";
} // namespace Setting

} // namespace Game::Constant
