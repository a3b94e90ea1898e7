// Localisation dictionaries in XML, read for one of the languages (the first byte picks it).
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "framework/localization/LocalizationComponent.h"
#include "framework/localization/XmlLocalizationHelper.h"

int QuarnFuzz::FuzzDictionary(const uint8_t* data, size_t size) {
    QuarnFuzz::Quiet();
    const QuarnFuzz::Input in = QuarnFuzz::Split(data, size);
    Framework::LocalizationComponent localization;
    constexpr Framework::Language LANGUAGES[] = {
        Framework::Language::English, Framework::Language::ChineseSimplified,
        Framework::Language::ChineseTraditional, Framework::Language::Japanese};
    localization.SetLanguage(LANGUAGES[in.selector % 4]);
    Framework::XmlLocalizationHelper helper;
    helper.ParseData(localization, in.text, nullptr);
    return 0;
}
