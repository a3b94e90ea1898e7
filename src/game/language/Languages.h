#pragma once

#include "framework/localization/Language.h"

#include <array>
#include <string>

namespace Game {

// The four interface languages the game speaks, what each needs (resource variant, decimal
// separator, glyph fonts), and the switch from one to another while the game runs.
class Languages {
public:
    using Language = Framework::Language;
    // In the order the settings panel offers them.
    static constexpr std::array<Language, 4> ALL = {Language::English, Language::ChineseSimplified,
                                                    Language::ChineseTraditional, Language::Korean};

    static bool IsAccepted(Language language);
    // The language's name in its own script, as the settings panel shows it.
    static const char* NativeName(Language language);
    // The resource variant: "en-us", "zh-cn", "zh-tw", "ko-kr" ("zh-cn" for any other).
    static const char* Variant(Language language);
    // The one after `language` in ALL, round again after the last.
    static Language Next(Language language);
    // The decimal separator numbers are written with.
    static char DecimalSeparator(Language language);

    // Puts the Chinese and Korean glyph fonts behind the Latin face, the language's own first
    // (Chinese characters look different in each script). Fonts that can't be found are left out
    // with a warning.
    static void UseFontsFor(Language language);
    // Makes `language` the interface language at once: kept in "Setting.Language", the strings,
    // variant and fonts changed, and the localisation's listeners told.
    static void Apply(Language language);

    // The cut font file of a language ("NotoSansCJK-SC.otf"); empty for English.
    static std::string FontFile(Language language);
    // Where the pack keeps the fonts: "Assets/Game/Fonts/".
    static constexpr const char* FONT_ASSETS = "Assets/Game/Fonts/";
};

} // namespace Game
