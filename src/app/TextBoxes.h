#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Game {

// Where every text of the frame lies on screen, for measuring how readable it is against what
// is behind it: the labels of the forms and the texts standing in the world (prices, levels,
// the trade post's rate), each with the words it shows, its path in the scene, its box in
// screen pixels (origin top left, as in a screenshot) and the colour it is drawn in. Texts off
// screen or faded out are left out; one hidden behind something is listed all the same.
class TextBoxes {
public:
    // Below this share of its colour a text is faded out.
    static constexpr float FADED_ALPHA = 0.1f;

    static nlohmann::ordered_json Collect();
    // Writes Collect() as JSON; false when the file can't be written.
    static bool Write(const std::string& path);
};

} // namespace Game
