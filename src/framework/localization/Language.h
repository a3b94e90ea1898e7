#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Framework {

// Interface languages the localisation manager knows. The numbers are stored nowhere but
// stay fixed; the game itself accepts only ChineseSimplified, ChineseTraditional, English
// and Korean.
enum class Language {
    Unspecified = 0,
    ChineseSimplified = 8,
    ChineseTraditional = 9,
    English = 14,
    French = 15,
    German = 17,
    Italian = 23,
    Japanese = 24,
    Korean = 28,
    Portuguese = 34,
    Russian = 36,
    Spanish = 39,
    Thai = 41,
    Vietnamese = 45,
};

// The language's name as written in settings and dictionaries ("English").
std::string_view LanguageName(Language language);
// The language of a name; nothing for an unknown name.
std::optional<Language> ParseLanguage(std::string_view name);
// The language of a locale text such as "ja_JP.UTF-8", "zh-TW" or "ko"; Unspecified when unknown.
Language LanguageFromLocale(std::string_view locale);
// The device's language, from the LC_ALL, LC_MESSAGES and LANG environment variables.
Language GetSystemLanguage();

} // namespace Framework
