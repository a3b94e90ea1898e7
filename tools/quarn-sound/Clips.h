#pragma once

#include <string>
#include <vector>

namespace QuarnSound {

// One clip the game ships: its asset name, its folder under assets/Game and its samples
// (mono, or interleaved stereo when `stereo`).
struct Clip {
    std::string name;
    std::string folder;
    std::vector<float> samples;
    bool stereo = false;
};

// The sound effects and UI sounds.
std::vector<Clip> BuildEffects();
// One music loop per world.
std::vector<Clip> BuildMusic();

} // namespace QuarnSound
