#include "app/ProcedureLaunch.h"

#include "app/BuiltinDataComponent.h"
#include "app/GameEntry.h"
#include "data/settings/Constant.h"
#include "engine/core/Log.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/setting/SettingComponent.h"
#include "framework/sound/SoundComponent.h"
#include "game/language/Languages.h"
#include "game/sound/SoundExtension.h"

#include <array>

namespace Game {

namespace {

using Framework::Language;

bool IsEditorMode() {
    // A null Resource counts as not being in editor mode, so InitCurrentVariant still has to test
    // the pointer itself.
    return GameEntry::Resource && GameEntry::Resource->GetResourceMode() == Framework::ResourceMode::Editor;
}

} // namespace

void ProcedureLaunch::OnEnter() {
    // Loose files are read already; a pack's copies are read once it is open (ProcedureInitResources).
    const BuiltinDataComponent* builtin = GameEntry::BuiltinData;
    const bool textsHere =
        builtin && (IsEditorMode() || builtin->m_BuildInfoTextAsset || builtin->m_DefaultDictionaryTextAsset);
    if (textsHere) {
        GameEntry::BuiltinData->InitBuildInfo();
    }
    InitLanguageSettings();
    InitCurrentVariant();
    InitSoundSettings();
    if (textsHere && GameEntry::Localization) {
        GameEntry::BuiltinData->InitDefaultDictionary(*GameEntry::Localization);
    }
}

void ProcedureLaunch::OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
    // The target is given as a string, so a wrong name here still compiles.
    ChangeProcedure("ProcedureSplash");
}

void ProcedureLaunch::InitLanguageSettings() {
    Framework::LocalizationComponent* localization = GameEntry::Localization;
    Framework::SettingComponent* setting = GameEntry::Setting;
    if (!localization || !setting) {
        return;
    }
    if (IsEditorMode() && localization->GetEditorLanguage() != Language::Unspecified) {
        // Content work in a chosen language: keep it.
        return;
    }
    Language language = localization->GetSystemLanguage();
    if (setting->HasSetting(Constant::Setting::Language)) {
        language = Framework::ParseLanguage(setting->GetString(Constant::Setting::Language))
                       .value_or(Language::Unspecified);
    }
    if (!Languages::IsAccepted(language)) {
        language = Language::English;
        setting->SetString(Constant::Setting::Language, std::string(Framework::LanguageName(language)));
        setting->Save();
    }
    localization->SetLanguage(language);
    Engine::Log::Info("Init language settings complete, current language is '{}'.",
                      Framework::LanguageName(language));
}

void ProcedureLaunch::InitCurrentVariant() {
    if (IsEditorMode() || !GameEntry::Resource || !GameEntry::Localization) {
        return;
    }
    GameEntry::Resource->SetCurrentVariant(Languages::Variant(GameEntry::Localization->GetLanguage()));
    Engine::Log::Info("Init current variant complete.");
}

void ProcedureLaunch::InitSoundSettings() {
    Framework::SoundComponent* sound = GameEntry::Sound;
    Framework::SettingComponent* setting = GameEntry::Setting;
    if (!sound || !setting) {
        return;
    }
    struct GroupSetting {
        const char* group;
        const char* mutedKey;
        const char* volumeKey;
        float defaultVolume;
    };
    // The last column applies while no volume is saved, so on a first start Music plays at 0.3 and
    // the other two at 1.0. The keys follow the patterns in Constant: the group Music in
    // "Setting.{0}Volume" gives "Setting.MusicVolume".
    const std::array<GroupSetting, 3> groups = {{
        {"Music", Constant::Setting::MusicMuted, Constant::Setting::MusicVolume, 0.3f},
        {"Sound", Constant::Setting::SoundMuted, Constant::Setting::SoundVolume, 1.0f},
        {"UISound", Constant::Setting::UISoundMuted, Constant::Setting::UISoundVolume, 1.0f},
    }};
    for (const GroupSetting& g : groups) {
        SoundExtension::Mute(*sound, g.group, setting->GetBool(g.mutedKey, false));
        SoundExtension::SetVolume(*sound, g.group, setting->GetFloat(g.volumeKey, g.defaultVolume));
    }
    Engine::Log::Info("Init sound settings complete.");
}

} // namespace Game
