#pragma once

#include "ArtModel.h"

#include <string>
#include <vector>

namespace QuarnArt {

// Renders every model from a tilted top-down view (the game's camera angle, turned a little so
// the sides show) into a contact sheet, lit by one sun and coloured from the palette. Faces
// whose normal points away from the viewer but still win the depth test are painted magenta,
// so inverted normals and holes stand out. Returns false when the PNG can't be written.
bool WriteContactSheet(const std::vector<ArtModel>& models, const std::string& path);
// Lays every image out on a checker board (cells of 256 px, images scaled down to fit) so
// transparency and edges can be checked at a glance.
bool WriteImageSheet(const std::vector<struct ArtImage>& images, const std::string& path);

} // namespace QuarnArt
