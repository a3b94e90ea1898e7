#pragma once

#include "framework/procedure/ProcedureBase.h"

namespace Game {

// The game is running: opens the start form and stays current for the rest of the run.
class ProcedureMain : public Framework::ProcedureBase {
public:
    void OnEnter() override;
};

} // namespace Game
