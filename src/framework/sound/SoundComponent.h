#pragma once

#include "engine/core/Component.h"
#include "framework/sound/SoundGroup.h"

#include <memory>
#include <string>
#include <vector>

namespace Framework {

// The sound manager: sound groups with their mutes and volumes, and the sounds playing in
// them. Mutes and volumes go to the audio mixer's groups of the same names. Playing is still
// silent bookkeeping (sound assets are not wired yet): a sound gets a
// serial id and counts as playing until it is stopped.
class SoundComponent : public Engine::Component {
public:
    SoundComponent() = default;
    ~SoundComponent() override;

    // A fresh manager with the same groups, mutes and volumes and nothing playing.
    std::unique_ptr<Engine::Component> Clone() const override;
    bool WantsFrameCalls() const override { return false; }

    // Adds a group; false when the name is empty or taken.
    bool AddSoundGroup(const std::string& name);
    bool HasSoundGroup(const std::string& name) const { return GetSoundGroup(name) != nullptr; }
    // The group of that name, or null.
    SoundGroup* GetSoundGroup(const std::string& name) const;
    size_t GetSoundGroupCount() const { return m_Groups.size(); }

    // Starts a sound in a group and returns its serial id; 0 when the group does not exist.
    int PlaySound(const std::string& soundAssetName, const std::string& groupName);
    bool IsPlaying(int serialId) const;
    // Stops one sound; false when it was not playing.
    bool StopSound(int serialId);
    // Sounds still being loaded (none yet: sounds start at once) and sounds playing.
    void StopAllLoadingSounds() {}
    void StopAllLoadedSounds() { m_Playing.clear(); }
    size_t GetPlayingCount() const { return m_Playing.size(); }

private:
    struct Playing {
        int serialId;
        std::string assetName;
        std::string group;
    };
    std::vector<std::unique_ptr<SoundGroup>> m_Groups;
    std::vector<Playing> m_Playing;
    int m_NextSerialId = 1;
};

} // namespace Framework
