#pragma once

#include "framework/procedure/ProcedureBase.h"

namespace Game {

// Picks the resource route: loose files go straight to the preload, a pack file is opened first.
class ProcedureSplash : public Framework::ProcedureBase {
public:
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
};

} // namespace Game
