#pragma once

#include <string>

namespace Framework {

// A named channel of sounds ("Music", "Sound", "UISound") with its own mute and volume.
class SoundGroup {
public:
    explicit SoundGroup(std::string name) : m_Name(std::move(name)) {}

    const std::string& GetName() const { return m_Name; }
    bool IsMute() const { return m_Mute; }
    void SetMute(bool mute) {
        m_Mute = mute;
        ApplyToMixer();
    }
    // 0 to 1; values outside are clamped.
    float GetVolume() const { return m_Volume; }
    void SetVolume(float volume) {
        m_Volume = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
        ApplyToMixer();
    }
    // The volume sounds of this group play at: 0 while muted.
    float GetEffectiveVolume() const { return m_Mute ? 0 : m_Volume; }

    // Hands the mute and volume to the audio mixer's group of the same name, when audio runs.
    void ApplyToMixer() const;

private:
    std::string m_Name;
    bool m_Mute = false;
    float m_Volume = 1;
};

} // namespace Framework
