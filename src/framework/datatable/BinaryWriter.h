#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Framework {

// Little-endian writer, the mirror of BinaryReader: builds binary tables for tools and tests.
class BinaryWriter {
public:
    // One byte.
    void WriteByte(uint8_t value) { m_Bytes.push_back(value); }
    // One byte, 1 for true.
    void WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
    // Four bytes, little-endian.
    void WriteInt32(int32_t value);
    // Eight bytes, little-endian.
    void WriteInt64(int64_t value);
    // Four bytes, IEEE 754 single precision.
    void WriteSingle(float value);
    // 7 bits a byte, low bits first; negative values take five bytes.
    void Write7BitEncodedInt32(int32_t value);
    // 7-bit byte count, then the bytes.
    void WriteString(const std::string& value);
    // Raw bytes.
    void WriteBytes(const std::vector<uint8_t>& bytes) {
        m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
    }

    // Everything written so far.
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

} // namespace Framework
