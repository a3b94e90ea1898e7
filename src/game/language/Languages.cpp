#include "game/language/Languages.h"

#include "data/settings/Constant.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/text/Font.h"
#include "framework/GameEntry.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/setting/SettingComponent.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

namespace Game {

namespace {

using Framework::Language;

// A cut font's bytes: from the pack, or (loose assets) from the build's fonts folder beside the
// program or one folder up (the test programs sit in build/tests).
std::vector<unsigned char> ReadFontBytes(const std::string& file) {
    if (Framework::ResourceComponent* resource = Framework::GameEntry::Resource) {
        std::string error;
        if (Framework::AssetBytes bytes = resource->ReadAssetBytes(Languages::FONT_ASSETS + file, &error)) {
            return {bytes->begin(), bytes->end()};
        }
    }
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    for (const std::filesystem::path& folder : {program / "fonts", program / ".." / "fonts"}) {
        std::ifstream in(folder / "Game" / "Fonts" / file, std::ios::binary);
        std::vector<unsigned char> bytes;
        if (in && Engine::ReadWholeStream(in, bytes)) {
            return bytes;
        }
    }
    return {};
}

Engine::FontPtr CutFont(Language language) {
    // Loaded once each: the atlas of the Latin face holds their glyphs.
    static std::map<Language, Engine::FontPtr> loaded;
    if (auto it = loaded.find(language); it != loaded.end()) {
        return it->second;
    }
    const std::string file = Languages::FontFile(language);
    std::vector<unsigned char> bytes = ReadFontBytes(file);
    Engine::FontPtr font = bytes.empty() ? nullptr : Engine::Font::FromBytes(std::move(bytes), file);
    if (!font) {
        Engine::Log::Warning("The font '{}' can't be found: {} text shows without its glyphs", file,
                             Framework::LanguageName(language));
        return nullptr; // asked again next time: the pack may not have been open yet
    }
    return loaded[language] = font;
}

} // namespace

bool Languages::IsAccepted(Language language) {
    return std::find(ALL.begin(), ALL.end(), language) != ALL.end();
}

const char* Languages::NativeName(Language language) {
    switch (language) {
    case Language::ChineseSimplified:
        return "简体中文";
    case Language::ChineseTraditional:
        return "繁體中文";
    case Language::Korean:
        return "한국어";
    default:
        return "English";
    }
}

const char* Languages::Variant(Language language) {
    switch (language) {
    case Language::ChineseTraditional:
        return "zh-tw";
    case Language::English:
        return "en-us";
    case Language::Korean:
        return "ko-kr";
    default:
        return "zh-cn";
    }
}

Framework::Language Languages::Next(Language language) {
    const auto* it = std::find(ALL.begin(), ALL.end(), language);
    return it == ALL.end() || it + 1 == ALL.end() ? ALL.front() : *(it + 1);
}

char Languages::DecimalSeparator(Language /*language*/) {
    // English, Chinese (both scripts) and Korean all write a decimal point.
    return '.';
}

std::string Languages::FontFile(Language language) {
    switch (language) {
    case Language::ChineseSimplified:
        return "NotoSansCJK-SC.otf";
    case Language::ChineseTraditional:
        return "NotoSansCJK-TC.otf";
    case Language::Korean:
        return "NotoSansCJK-KR.otf";
    default:
        return {};
    }
}

void Languages::UseFontsFor(Language language) {
    const Engine::FontPtr latin = Engine::Font::GetDefault();
    if (!latin) {
        return;
    }
    std::vector<Engine::FontPtr> chain;
    std::vector<Language> order = {language};
    for (Language other : ALL) {
        if (other != language) {
            order.push_back(other);
        }
    }
    for (Language l : order) {
        if (!FontFile(l).empty()) {
            if (Engine::FontPtr font = CutFont(l)) {
                chain.push_back(font);
            }
        }
    }
    latin->SetFallbacks(std::move(chain));
}

void Languages::Apply(Language language) {
    if (!IsAccepted(language)) {
        return;
    }
    if (Framework::SettingComponent* setting = Framework::GameEntry::Setting) {
        setting->SetString(Constant::Setting::Language, std::string(Framework::LanguageName(language)));
        setting->Save();
    }
    if (Framework::ResourceComponent* resource = Framework::GameEntry::Resource) {
        resource->SetCurrentVariant(Variant(language));
    }
    UseFontsFor(language);
    if (Framework::LocalizationComponent* localization = Framework::GameEntry::Localization) {
        if (!localization->ChangeLanguage(language)) {
            Engine::Log::Warning("Parse default dictionary failure.");
        }
    }
    Engine::Log::Info("The interface language is now '{}'.", Framework::LanguageName(language));
}

} // namespace Game
