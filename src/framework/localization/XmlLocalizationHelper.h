#pragma once

#include "framework/localization/LocalizationHelper.h"

namespace Framework {

// Reads dictionaries written as
//   <Dictionaries><Dictionary Language="English"><String Key="k"
//   Value="v"/>...</Dictionary>...</Dictionaries>
// keeping only the dictionary of the current language. A refused string (empty or duplicate
// key) stops the parse with a warning; the strings added before it stay.
class XmlLocalizationHelper : public LocalizationHelper {
public:
    bool ParseData(LocalizationComponent& localization, const std::string& dictionaryString,
                   const void* userData) override;
};

} // namespace Framework
