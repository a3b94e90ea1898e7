#include "game/NumberUtils.h"

#include "framework/GameEntry.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/language/Languages.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Game {

namespace {

// Two decimals at most, trailing zeros dropped: 1.50 -> "1.5", 2.00 -> "2".
std::string ShortDecimal(float scaled) {
    const double rounded = std::nearbyint(static_cast<double>(scaled) * 100.0) / 100.0;
    std::string text = fmt::format("{:.2f}", rounded);
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    // In the interface language's own way of writing decimals.
    const Framework::LocalizationComponent* localization = Framework::GameEntry::Localization;
    const char separator = Languages::DecimalSeparator(localization ? localization->GetLanguage()
                                                                    : Framework::Language::English);
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

} // namespace

std::string NumberUtils::FormatKmb(int64_t value) {
    // The scaling is done in single precision, as the labels always have.
    if (value < 1000) {
        return std::to_string(value);
    }
    if (value < 1000000) {
        return ShortDecimal(static_cast<float>(value) * 0.001f) + "K";
    }
    if (value < 1000000000) {
        return ShortDecimal(static_cast<float>(value) * 0.000001f) + "M";
    }
    return ShortDecimal(static_cast<float>(value) * 0.000000001f) + "B";
}

} // namespace Game
