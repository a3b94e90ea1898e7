// The shipped dictionary speaks all four languages in full, and the fonts the build packs draw
// every character of it.
#include "engine/text/Font.h"
#include "engine/text/Utf8.h"
#include "game/language/Languages.h"

#include <cwctype>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>

namespace {

using Framework::Language;
using Game::Languages;

// Every language's strings by key, read from the shipped dictionary.
std::map<std::string, std::map<std::string, std::string>> ReadDictionary() {
    pugi::xml_document doc;
    const std::string path = std::string(QUARN_SOURCE_DIR) + "/assets/Game/Configs/DefaultDictionary.xml";
    EXPECT_TRUE(doc.load_file(path.c_str())) << path;
    std::map<std::string, std::map<std::string, std::string>> byLanguage;
    for (pugi::xml_node dictionary : doc.child("Dictionaries").children("Dictionary")) {
        auto& strings = byLanguage[dictionary.attribute("Language").value()];
        for (pugi::xml_node string : dictionary.children("String")) {
            strings[string.attribute("Key").value()] = string.attribute("Value").value();
        }
    }
    return byLanguage;
}

TEST(DictionaryCoverageTest, EveryKeyIsTranslatedIntoEachLanguage) {
    auto byLanguage = ReadDictionary();
    const auto& english = byLanguage["English"];
    ASSERT_FALSE(english.empty());
    for (Language language : Languages::ALL) {
        const auto& strings = byLanguage[std::string(Framework::LanguageName(language))];
        for (const auto& [key, value] : english) {
            EXPECT_TRUE(strings.count(key))
                << key << " has no " << Framework::LanguageName(language) << " text";
        }
        EXPECT_EQ(strings.size(), english.size())
            << Framework::LanguageName(language) << " has keys English lacks";
    }
}

TEST(DictionaryCoverageTest, ThePackedFontsDrawEveryCharacterOfEveryLanguage) {
    const Engine::FontPtr latin = Engine::Font::Load(std::string(QUARN_FONT_DIR) + "/DejaVuSans.ttf");
    ASSERT_TRUE(latin);
    std::vector<Engine::FontPtr> cuts;
    for (Language language : Languages::ALL) {
        if (const std::string file = Languages::FontFile(language); !file.empty()) {
            cuts.push_back(Engine::Font::Load(std::string(QUARN_BINARY_DIR) + "/fonts/Game/Fonts/" + file));
            ASSERT_TRUE(cuts.back()) << file << " was not cut by the build";
        }
    }
    latin->SetFallbacks(cuts);
    std::set<std::string> missing;
    size_t drawn = 0;
    auto check = [&](const std::string& language, const std::string& text) {
        for (char32_t c : Engine::DecodeUtf8(text)) {
            if (std::iswspace(static_cast<wint_t>(c))) {
                continue;
            }
            if (latin->HasGlyph(c)) {
                ++drawn;
            } else {
                missing.insert(language + ": U+" + fmt::format("{:04X}", static_cast<uint32_t>(c)) + " in '" +
                               text + "'");
            }
        }
    };
    for (const auto& [language, strings] : ReadDictionary()) {
        for (const auto& [key, value] : strings) {
            check(language, value);
        }
    }
    for (Language language : Languages::ALL) {
        check("settings panel", Languages::NativeName(language));
    }
    EXPECT_GT(drawn, 500u);
    EXPECT_EQ(missing.size(), 0u) << [&] {
        std::ostringstream out;
        for (const std::string& m : missing) {
            out << m << "\n";
        }
        return out.str();
    }();
}

} // namespace
