/*
 * Converts between languages, their names and locale texts. Both directions of the name lookup and
 * the locale lookup scan one constant table from the top, so the first matching row wins. The
 * device's language is found by taking an environment value and passing it through the locale
 * lookup. Nothing here keeps state between calls.
 */
#include "framework/localization/Language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace Framework {

namespace {

struct LanguageInfo {
    Language language;
    std::string_view name;
    std::string_view code; // two-letter locale code
};

// Both Chinese rows carry "zh", so a scan by code alone would stop at ChineseSimplified;
// LanguageFromLocale therefore settles Chinese before it scans. The empty code of Unspecified is
// skipped there.
constexpr std::array<LanguageInfo, 14> LANGUAGES = {{
    {Language::Unspecified, "Unspecified", ""},
    {Language::ChineseSimplified, "ChineseSimplified", "zh"},
    {Language::ChineseTraditional, "ChineseTraditional", "zh"},
    {Language::English, "English", "en"},
    {Language::French, "French", "fr"},
    {Language::German, "German", "de"},
    {Language::Italian, "Italian", "it"},
    {Language::Japanese, "Japanese", "ja"},
    {Language::Korean, "Korean", "ko"},
    {Language::Portuguese, "Portuguese", "pt"},
    {Language::Russian, "Russian", "ru"},
    {Language::Spanish, "Spanish", "es"},
    {Language::Thai, "Thai", "th"},
    {Language::Vietnamese, "Vietnamese", "vi"},
}};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

} // namespace

std::string_view LanguageName(Language language) {
    for (const LanguageInfo& info : LANGUAGES) {
        if (info.language == language) {
            return info.name;
        }
    }
    return "Unspecified";
}

// The match is exact and case-sensitive: "english" gives nothing, while "Unspecified" is a known
// name and gives Language::Unspecified.
std::optional<Language> ParseLanguage(std::string_view name) {
    for (const LanguageInfo& info : LANGUAGES) {
        if (info.name == name) {
            return info.language;
        }
    }
    return std::nullopt;
}

Language LanguageFromLocale(std::string_view locale) {
    // Cuts the encoding suffix: "ja_JP.UTF-8" becomes "ja_jp". Without a dot, find gives npos and
    // substr keeps the whole text.
    const std::string text = Lower(locale.substr(0, locale.find('.')));
    if (text.size() < 2 || text == "c" || text == "posix") {
        return Language::Unspecified;
    }
    const std::string code = text.substr(0, 2);
    if (code == "zh") {
        // Taiwan, Hong Kong, Macau and the Hant script read traditional characters.
        const bool traditional =
            text.find("tw") != std::string::npos || text.find("hk") != std::string::npos ||
            text.find("mo") != std::string::npos || text.find("hant") != std::string::npos;
        return traditional ? Language::ChineseTraditional : Language::ChineseSimplified;
    }
    for (const LanguageInfo& info : LANGUAGES) {
        if (!info.code.empty() && info.code == code) {
            return info.language;
        }
    }
    return Language::Unspecified;
}

Language GetSystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty text counts as unset. The first non-empty one decides, even
        // when its locale is unknown: LC_ALL=C gives Unspecified and LANG is not read.
        if (value && *value) {
            return LanguageFromLocale(value);
        }
    }
    return Language::Unspecified;
}

} // namespace Framework
