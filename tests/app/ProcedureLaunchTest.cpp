#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include "app/BuiltinDataComponent.h"
#include "app/GameEntry.h"
#include "app/ProcedureLaunch.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/setting/SettingComponent.h"
#include "framework/sound/SoundComponent.h"

#include <fstream>
#include <string>

using Framework::Language;

namespace {

class ProcedureSplash : public Framework::ProcedureBase {};

class ProcedureLaunchTest : public QuarnTest::WorldTest {
protected:
    // Boots the framework with the repository's assets, `saved` settings and a device language.
    void Launch(Language device, const std::string& saved = "{}", bool packageMode = true) {
        data.Write("settings.json", saved);
        Framework::GameEntrySettings settings;
        settings.assetRoot = std::string(QUARN_SOURCE_DIR) + "/assets";
        settings.dataFolder = data.Path();
        Game::GameEntry::Create<Game::GameEntry>(settings);
        Game::GameEntry::Resource->SetResourceMode(packageMode ? Framework::ResourceMode::Package
                                                               : Framework::ResourceMode::Editor);
        Game::GameEntry::Localization->SetSystemLanguage(device);
        auto* machine = Game::GameEntry::Procedure;
        machine->AddProcedure<Game::ProcedureLaunch>("ProcedureLaunch");
        machine->AddProcedure<ProcedureSplash>("ProcedureSplash");
        machine->StartProcedure<Game::ProcedureLaunch>();
    }
    // The settings file as the next run will read it.
    Framework::SettingComponent Reloaded() const {
        Framework::SettingComponent store;
        store.SetDataFolder(data.Path());
        store.Load();
        return store;
    }

    QuarnTest::TempFolder data;
};

TEST_F(ProcedureLaunchTest, UnacceptedDeviceLanguageFallsBackToEnglishAndIsSaved) {
    Launch(Language::Japanese);
    EXPECT_EQ(Game::GameEntry::Localization->GetLanguage(), Language::English);
    EXPECT_EQ(Reloaded().GetString("Setting.Language"), "English");
    EXPECT_TRUE(log.Contains("Init language settings complete, current language is 'English'."));
    EXPECT_EQ(Game::GameEntry::Resource->GetCurrentVariant(), "en-us");
    EXPECT_EQ(Game::GameEntry::Localization->GetString("Alert.Confirm"), "OK") << "default dictionary read";
    ASSERT_NE(Game::GameEntry::BuiltinData->GetBuildInfo(), nullptr);
    EXPECT_EQ(Game::GameEntry::BuiltinData->GetBuildInfo()->InternalGameVersion, 1);
    Step();
    EXPECT_TRUE(Game::GameEntry::Procedure->IsCurrent<ProcedureSplash>());
}

TEST_F(ProcedureLaunchTest, SavedLanguageChoosesTheVariant) {
    struct Case {
        const char* saved;
        Language language;
        const char* variant;
    };
    for (const Case& c : {Case{"ChineseTraditional", Language::ChineseTraditional, "zh-tw"},
                          Case{"Korean", Language::Korean, "ko-kr"},
                          Case{"ChineseSimplified", Language::ChineseSimplified, "zh-cn"},
                          Case{"Klingon", Language::English, "en-us"}}) {
        Engine::Runtime::Reset();
        Launch(Language::English, std::string(R"({"Setting.Language": ")") + c.saved + "\"}");
        EXPECT_EQ(Game::GameEntry::Localization->GetLanguage(), c.language) << c.saved;
        EXPECT_EQ(Game::GameEntry::Resource->GetCurrentVariant(), c.variant) << c.saved;
    }
    EXPECT_EQ(Game::GameEntry::Localization->GetString("Alert.Confirm"), "OK");
}

TEST_F(ProcedureLaunchTest, EditorModeReadsTheSavedLanguageButSetsNoVariant) {
    Launch(Language::Korean, R"({"Setting.Language": "English"})", false);
    EXPECT_EQ(Game::GameEntry::Localization->GetLanguage(), Language::English);
    EXPECT_EQ(Game::GameEntry::Resource->GetCurrentVariant(), "");
    EXPECT_FALSE(log.Contains("Init current variant complete."));
}

TEST_F(ProcedureLaunchTest, SoundGroupsTakeSavedOrDefaultSettings) {
    Launch(Language::English, R"({"Setting.SoundMuted": true, "Setting.UISoundVolume": 0.5})");
    const auto* sound = Game::GameEntry::Sound;
    EXPECT_FALSE(sound->GetSoundGroup("Music")->IsMute());
    EXPECT_FLOAT_EQ(sound->GetSoundGroup("Music")->GetVolume(), 0.3f);
    EXPECT_TRUE(sound->GetSoundGroup("Sound")->IsMute());
    EXPECT_FLOAT_EQ(sound->GetSoundGroup("Sound")->GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(sound->GetSoundGroup("UISound")->GetVolume(), 0.5f);
    EXPECT_TRUE(log.Contains("Init sound settings complete."));
    const auto saved = Reloaded();
    EXPECT_FLOAT_EQ(saved.GetFloat("Setting.MusicVolume"), 0.3f);
    EXPECT_FALSE(saved.GetBool("Setting.MusicMuted", true));
}

TEST_F(ProcedureLaunchTest, DictionaryStopsAtADuplicateKeyAndKeepsWhatCameBefore) {
    Launch(Language::English);
    auto* localization = Game::GameEntry::Localization;
    localization->RemoveAllRawStrings();
    auto* builtin = Game::GameEntry::BuiltinData;
    builtin->m_DefaultDictionaryTextAsset = std::make_shared<Framework::TextAsset>(Framework::TextAsset{
        "d", R"(<Dictionaries><Dictionary Language="Korean"><String Key="A" Value="ko"/></Dictionary>
        <Dictionary Language="English"><String Key="A" Value="first"/><String Key="A" Value="second"/>
        <String Key="B" Value="never"/></Dictionary></Dictionaries>)"});
    builtin->InitDefaultDictionary(*localization);
    EXPECT_EQ(localization->GetRawString("A"), "first");
    EXPECT_FALSE(localization->HasRawString("B"));
    EXPECT_TRUE(log.Contains("Can not add raw string with key 'A' which may be invalid or duplicate."));
    EXPECT_TRUE(log.Contains("Parse default dictionary failure."));

    log.Clear();
    builtin->m_DefaultDictionaryTextAsset =
        std::make_shared<Framework::TextAsset>(Framework::TextAsset{"d", "<a"});
    builtin->InitDefaultDictionary(*localization);
    EXPECT_TRUE(log.ContainsPart("Can not parse dictionary data with exception '"));
    builtin->m_DefaultDictionaryTextAsset = nullptr;
    builtin->m_BuildInfoTextAsset = std::make_shared<Framework::TextAsset>(Framework::TextAsset{"b", "[1]"});
    builtin->InitDefaultDictionary(*localization);
    builtin->InitBuildInfo();
    EXPECT_TRUE(log.Contains("Default dictionary can not be found or empty."));
    EXPECT_TRUE(log.Contains("Parse build info failure."));
}

TEST_F(ProcedureLaunchTest, SettingsSurviveAReloadAndABrokenFileIsKeptAside) {
    Framework::SettingComponent store;
    store.SetDataFolder(data.Path() / "fresh");
    store.SetBool("b", true);
    store.SetInt("i", 7);
    store.SetFloat("f", 0.25f);
    store.SetString("s", "金");
    ASSERT_TRUE(store.Save());
    Framework::SettingComponent again;
    again.SetDataFolder(data.Path() / "fresh");
    ASSERT_TRUE(again.Load());
    EXPECT_TRUE(again.GetBool("b"));
    EXPECT_EQ(again.GetInt("i"), 7);
    EXPECT_FLOAT_EQ(again.GetFloat("f"), 0.25f);
    EXPECT_EQ(again.GetString("s"), "金");
    EXPECT_EQ(again.GetInt("s", -1), -1) << "another type reads as the fallback";
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "fresh" / "settings.json.tmp"));

    data.Write("settings.json", "{\"Setting.Language\": \"Eng");
    Framework::SettingComponent broken;
    broken.SetDataFolder(data.Path());
    EXPECT_FALSE(broken.Load());
    EXPECT_EQ(broken.GetCount(), 0u);
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "settings.json.broken"));
}

} // namespace
