/*
 * Reads compound values from a binary reader one component at a time. The format holds no tags or
 * lengths, so the order of the reads is the layout, and each value must be read with the method
 * that fits how it was written. Each component is read in its own statement, which fixes that
 * order.
 */
#include "data/tables/BinaryReaderExtension.h"

namespace Game {

Color32 BinaryReaderExtension::ReadColor32(Framework::BinaryReader& reader) {
    Color32 c;
    c.r = reader.ReadByte();
    c.g = reader.ReadByte();
    c.b = reader.ReadByte();
    c.a = reader.ReadByte();
    return c;
}

Color BinaryReaderExtension::ReadColor(Framework::BinaryReader& reader) {
    Color c;
    c.r = reader.ReadSingle();
    c.g = reader.ReadSingle();
    c.b = reader.ReadSingle();
    c.a = reader.ReadSingle();
    return c;
}

// The data holds w last but the constructor takes it first. Stored 0, 0, 0, 1 becomes
// Quaternion(1, 0, 0, 0). The locals matter: reads placed directly in the constructor's
// parentheses could run in any order.
Engine::Quaternion BinaryReaderExtension::ReadQuaternion(Framework::BinaryReader& reader) {
    const float x = reader.ReadSingle();
    const float y = reader.ReadSingle();
    const float z = reader.ReadSingle();
    const float w = reader.ReadSingle();
    return Engine::Quaternion(w, x, y, z);
}

Rect BinaryReaderExtension::ReadRect(Framework::BinaryReader& reader) {
    Rect r;
    r.x = reader.ReadSingle();
    r.y = reader.ReadSingle();
    r.width = reader.ReadSingle();
    r.height = reader.ReadSingle();
    return r;
}

Engine::Vector2 BinaryReaderExtension::ReadVector2(Framework::BinaryReader& reader) {
    const float x = reader.ReadSingle();
    const float y = reader.ReadSingle();
    return {x, y};
}

Engine::Vector3 BinaryReaderExtension::ReadVector3(Framework::BinaryReader& reader) {
    const float x = reader.ReadSingle();
    const float y = reader.ReadSingle();
    const float z = reader.ReadSingle();
    return {x, y, z};
}

Engine::Vector4 BinaryReaderExtension::ReadVector4(Framework::BinaryReader& reader) {
    const float x = reader.ReadSingle();
    const float y = reader.ReadSingle();
    const float z = reader.ReadSingle();
    const float w = reader.ReadSingle();
    return {x, y, z, w};
}

// The eight bytes become the tick count as they are, with no range check; 10,000,000 ticks make
// one second.
DateTime BinaryReaderExtension::ReadDateTime(Framework::BinaryReader& reader) {
    return {reader.ReadInt64()};
}

} // namespace Game
