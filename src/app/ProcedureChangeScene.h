#pragma once

#include "app/AppServices.h"
#include "framework/procedure/ProcedureBase.h"

#include <string>

namespace Game {

// Unloads whatever scenes are loaded, loads the next one and hands it to the controller.
class ProcedureChangeScene : public Framework::ProcedureBase {
public:
    explicit ProcedureChangeScene(const AppServices& services) : services(services) {}

    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(bool isShutdown) override;

    bool IsChangeSceneComplete() const { return m_IsChangeSceneComplete; }
    // Why the scene could not be loaded; empty while all is well.
    const std::string& GetError() const { return m_Error; }

private:
    AppServices services;
    bool m_IsChangeSceneComplete = false;
    std::string m_Error;
    int m_SuccessId = 0;
    int m_FailureId = 0;
    int m_UpdateId = 0;
    int m_DependencyId = 0;
};

} // namespace Game
