#pragma once

#include <string>

namespace Framework {

// A text file shipped as an asset (build info, dictionaries), held whole.
struct TextAsset {
    std::string name; // the asset name it was read from
    std::string text;
};

} // namespace Framework
