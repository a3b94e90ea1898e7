#pragma once

#include "framework/procedure/ProcedureBase.h"

namespace Game {

// First procedure of the boot chain: build info, language, resource variant, sound settings
// and the default dictionary; hands over to the splash procedure on its first update.
class ProcedureLaunch : public Framework::ProcedureBase {
public:
    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void InitLanguageSettings();
    void InitCurrentVariant();
    void InitSoundSettings();
};

} // namespace Game
