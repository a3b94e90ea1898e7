#pragma once

#include "data/tables/TableValueTypes.h"
#include "engine/core/Math.h"
#include "framework/datatable/BinaryReader.h"

namespace Game {

// Binary forms of the vector, colour, rectangle and date values of the tables.
class BinaryReaderExtension {
public:
    // Four bytes r, g, b, a.
    static Color32 ReadColor32(Framework::BinaryReader& reader);
    // Four floats r, g, b, a.
    static Color ReadColor(Framework::BinaryReader& reader);
    // Four floats x, y, z, w.
    static Engine::Quaternion ReadQuaternion(Framework::BinaryReader& reader);
    // Four floats x, y, width, height.
    static Rect ReadRect(Framework::BinaryReader& reader);
    // Two floats.
    static Engine::Vector2 ReadVector2(Framework::BinaryReader& reader);
    // Three floats.
    static Engine::Vector3 ReadVector3(Framework::BinaryReader& reader);
    // Four floats.
    static Engine::Vector4 ReadVector4(Framework::BinaryReader& reader);
    // An 8-byte tick count.
    static DateTime ReadDateTime(Framework::BinaryReader& reader);
};

} // namespace Game
