#include "framework/sound/SoundComponent.h"

#include <algorithm>

namespace Framework {

SoundComponent::~SoundComponent() = default;

std::unique_ptr<Engine::Component> SoundComponent::Clone() const {
    auto copy = std::make_unique<SoundComponent>();
    for (const auto& group : m_Groups) {
        copy->m_Groups.push_back(std::make_unique<SoundGroup>(*group));
    }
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

int SoundComponent::PlaySound(const std::string& soundAssetName, const std::string& groupName) {
    if (!HasSoundGroup(groupName)) {
        return 0;
    }
    const int id = m_NextSerialId++;
    m_Playing.push_back({id, soundAssetName, groupName});
    return id;
}

bool SoundComponent::IsPlaying(int serialId) const {
    return std::any_of(m_Playing.begin(), m_Playing.end(),
                       [serialId](const Playing& p) { return p.serialId == serialId; });
}

bool SoundComponent::StopSound(int serialId) {
    auto it = std::find_if(m_Playing.begin(), m_Playing.end(),
                           [serialId](const Playing& p) { return p.serialId == serialId; });
    if (it == m_Playing.end()) {
        return false;
    }
    m_Playing.erase(it);
    return true;
}

} // namespace Framework
