#pragma once

#include "framework/procedure/ProcedureBase.h"

#include <memory>
#include <string>

namespace Game {

// Opens the pack file in package mode, then hands over to the preload.
class ProcedureInitResources : public Framework::ProcedureBase {
public:
    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(bool isShutdown) override;

    // Why the pack could not be opened; empty while all is well.
    const std::string& GetError() const { return m_Error; }

private:
    void OnInitResourcesComplete();

    bool m_InitResourcesComplete = false;
    std::string m_Error;
    // Lets a late callback tell that this procedure has been left in the meantime.
    std::shared_ptr<bool> m_Alive;
};

} // namespace Game
