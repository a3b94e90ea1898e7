#pragma once

#include "engine/core/Ref.h"

#include <string>

namespace Framework {

class UIFormLogic;
class UIGroup;

// One open UI form: its serial id, asset, group and logic, and its state in the group stack.
class UIForm {
public:
    int GetSerialId() const { return m_SerialId; }
    const std::string& GetUIFormAssetName() const { return m_AssetName; }
    UIGroup* GetUIGroup() const { return m_Group; }
    // Its depth in the group: 0 at the bottom, one more for each form above it.
    int GetDepthInUIGroup() const { return m_DepthInGroup; }
    bool PauseCoveredUIForm() const { return m_PauseCovered; }
    // The logic, or null once its object was destroyed.
    UIFormLogic* GetLogic() const { return m_Logic.Get(); }
    bool IsPaused() const { return m_Paused; }
    bool IsCovered() const { return m_Covered; }

private:
    friend class UIComponent;
    friend class UIGroup;
    int m_SerialId = 0;
    std::string m_AssetName;
    UIGroup* m_Group = nullptr;
    Engine::Ref<UIFormLogic> m_Logic;
    int m_DepthInGroup = -1;
    bool m_PauseCovered = false;
    bool m_Paused = false;
    bool m_Covered = false;
};

} // namespace Framework
