/*
 * Copies a group's volume and mute to the active mixer; without one they wait in the group until
 * the next call.
 */
#include "framework/sound/SoundGroup.h"

#include "engine/audio/AudioSystem.h"

namespace Framework {

void SoundGroup::ApplyToMixer() const {
    if (Engine::AudioSystem* audio = Engine::AudioSystem::GetActive()) {
        audio->GetMixer().SetGroupVolume(m_Name, m_Volume);
        audio->GetMixer().SetGroupMuted(m_Name, m_Mute);
    }
}

} // namespace Framework
