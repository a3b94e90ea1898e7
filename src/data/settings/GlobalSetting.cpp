#include "data/settings/GlobalSetting.h"

namespace Game {

GlobalSetting* GlobalSetting::s_Instance = nullptr;

GlobalSetting::GlobalSetting() {
    s_Instance = this;
}

GlobalSetting::GlobalSetting(const GlobalSetting& other)
    : Engine::ComponentT<GlobalSetting>(other), GlobalSettingValues(other) {
    s_Instance = this;
}

GlobalSetting::~GlobalSetting() {
    if (s_Instance == this) {
        s_Instance = nullptr;
    }
}

const GlobalSettingValues& GlobalSetting::Current() {
    static const GlobalSettingValues DEFAULTS;
    return s_Instance ? *s_Instance : DEFAULTS;
}

} // namespace Game
