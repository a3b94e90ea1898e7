#pragma once

#include "ArtImage.h"

#include <vector>

namespace QuarnArt {

// The web app's icons in the sizes phones and browsers ask for (file names without a folder).
std::vector<ArtImage> BuildAppIcons();

} // namespace QuarnArt
