/*
 * Publishes one settings component's tuning values to the rest of the game through a static
 * pointer. Both constructors point it at the object being built, and the destructor clears it
 * again. Current() reads through it and falls back to defaults when it is null, while Register
 * ties the field names to the members.
 */
#include "data/settings/GlobalSetting.h"

#include "framework/assets/ComponentRegistry.h"

namespace Game {

GlobalSetting* GlobalSetting::s_Instance = nullptr;

GlobalSetting::GlobalSetting() {
    s_Instance = this;
}

// The base copies carry the values over. The pointer has to be set here by hand, since a defaulted
// copy constructor would leave it on an earlier component.
GlobalSetting::GlobalSetting(const GlobalSetting& other)
    : Engine::ComponentT<GlobalSetting>(other), GlobalSettingValues(other) {
    s_Instance = this;
}

GlobalSetting::~GlobalSetting() {
    // If a newer component has taken over the pointer, the death of an older one must not clear
    // it.
    if (s_Instance == this) {
        s_Instance = nullptr;
    }
}

void GlobalSetting::Register(Framework::ComponentRegistry& registry) {
    // The fields live in the values base; the reader wants members of the component itself.
    using S = GlobalSetting;
    // The type of &S::OpenWorld is pointer to member of GlobalSettingValues, where the field is
    // declared, so each field is cast to a member pointer of S.
    registry.Register<S>("GlobalSetting")
        .Field("OpenWorld", static_cast<int32_t S::*>(&S::OpenWorld))
        .Field("GoldBagOdds", static_cast<float S::*>(&S::GoldBagOdds))
        .Field("GoldBagDisappearTime", static_cast<float S::*>(&S::GoldBagDisappearTime))
        .Field("GoldShovelOdds", static_cast<float S::*>(&S::GoldShovelOdds))
        .Field("GoldShovelDisappearTime", static_cast<float S::*>(&S::GoldShovelDisappearTime))
        .Field("GoldShovelDuration", static_cast<float S::*>(&S::GoldShovelDuration))
        .Field("SilverShovelOdds", static_cast<float S::*>(&S::SilverShovelOdds))
        .Field("SilverShovelDisappearTime", static_cast<float S::*>(&S::SilverShovelDisappearTime))
        .Field("SilverShovelDuration", static_cast<float S::*>(&S::SilverShovelDuration))
        .Field("MoveSpeed", static_cast<float S::*>(&S::MoveSpeed))
        .Field("DigDistanceSqr", static_cast<float S::*>(&S::DigDistanceSqr))
        .Field("DigActionSpeed", static_cast<float S::*>(&S::DigActionSpeed));
}

const GlobalSettingValues& GlobalSetting::Current() {
    static const GlobalSettingValues DEFAULTS;
    return s_Instance ? *s_Instance : DEFAULTS;
}

} // namespace Game
