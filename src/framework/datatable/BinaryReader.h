#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Framework {

// Thrown when a binary read runs past the end of its bytes or meets a malformed value.
class BinaryReadError : public std::runtime_error {
public:
    // `offset` is where in the reader's bytes the failing value started.
    BinaryReadError(const std::string& what, size_t offset);
    // Byte offset, from the start of the reader's bytes, of the value that failed.
    size_t Offset() const { return m_Offset; }

private:
    size_t m_Offset;
};

// Little-endian reader over bytes it does not own; strings are UTF-8 with a 7-bit length.
class BinaryReader {
public:
    // Reads `size` bytes from `data`; the bytes must outlive the reader.
    BinaryReader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    // Current position, in bytes from the start.
    size_t Position() const { return m_Position; }
    // Bytes left to read.
    size_t Remaining() const { return m_Size - m_Position; }

    // One byte.
    uint8_t ReadByte();
    // One byte: 0 is false, anything else true.
    bool ReadBoolean();
    // Four bytes, little-endian two's complement.
    int32_t ReadInt32();
    // Eight bytes, little-endian two's complement.
    int64_t ReadInt64();
    // Four bytes, IEEE 754 single precision, little-endian.
    float ReadSingle();
    // 7 bits a byte, low bits first, at most five bytes; a longer number is an error.
    int32_t Read7BitEncodedInt32();
    // A 7-bit encoded byte count, then that many bytes taken as UTF-8.
    std::string ReadString();
    // `count` raw bytes.
    void ReadBytes(void* out, size_t count);
    // Moves `count` bytes on without reading them.
    void Skip(size_t count);

private:
    void Need(size_t count) const;

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
};

} // namespace Framework
