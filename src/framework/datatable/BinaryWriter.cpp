/*
 * Turns integers, floats and strings into a growing byte vector, low byte first; the integer and
 * float writes end in WriteByte, so their output does not depend on the machine's byte order.
 */
#include "framework/datatable/BinaryWriter.h"

#include <cstring>

namespace Framework {

void BinaryWriter::WriteInt32(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        WriteByte(static_cast<uint8_t>(v >> (8 * i)));
    }
}

void BinaryWriter::WriteInt64(int64_t value) {
    const auto v = static_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
        WriteByte(static_cast<uint8_t>(v >> (8 * i)));
    }
}

void BinaryWriter::WriteSingle(float value) {
    int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits); // std::bit_cast, which the browser's library lacks
    WriteInt32(bits);
}

void BinaryWriter::Write7BitEncodedInt32(int32_t value) {
    // Unsigned, so the shift brings in zeros and the loop ends for negative values too. Example:
    // 300 gives 0xAC (its low seven bits, 0x2C, plus the continue bit), then 0x02.
    auto v = static_cast<uint32_t>(value);
    while (v >= 0x80) {
        WriteByte(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    WriteByte(static_cast<uint8_t>(v));
}

void BinaryWriter::WriteString(const std::string& value) {
    Write7BitEncodedInt32(static_cast<int32_t>(value.size()));
    m_Bytes.insert(m_Bytes.end(), value.begin(), value.end());
}

} // namespace Framework
