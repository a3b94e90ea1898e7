/*
 * Decodes little-endian numbers, length-prefixed strings and raw bytes from a buffer, moving a
 * position forward as it goes. Bounds are checked before bytes are touched, through Need or, in
 * the 7-bit integer, byte by byte. Running short or meeting a malformed length throws
 * BinaryReadError with an offset.
 */
#include "framework/datatable/BinaryReader.h"

#include <cstring>
#include <fmt/format.h>

namespace Framework {

BinaryReadError::BinaryReadError(const std::string& what, size_t offset)
    : std::runtime_error(what), m_Offset(offset) {}

void BinaryReader::Need(size_t count) const {
    // Compares with what is left instead of adding count to the position, which could overflow for
    // a huge count.
    if (count > Remaining()) {
        throw BinaryReadError(fmt::format("unexpected end of data: {} byte(s) needed at byte {}, {} left",
                                          count, m_Position, Remaining()),
                              m_Position);
    }
}

uint8_t BinaryReader::ReadByte() {
    Need(1);
    return m_Data[m_Position++];
}

bool BinaryReader::ReadBoolean() {
    return ReadByte() != 0;
}

int32_t BinaryReader::ReadInt32() {
    Need(4);
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        // Bytes 01 02 00 00 give 1 + (2 << 8) = 513. Shifting unsigned values keeps the top byte
        // clear of the sign bit.
        v |= uint32_t(m_Data[m_Position + i]) << (8 * i);
    }
    m_Position += 4;
    return static_cast<int32_t>(v);
}

int64_t BinaryReader::ReadInt64() {
    Need(8);
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) {
        v |= uint64_t(m_Data[m_Position + i]) << (8 * i);
    }
    m_Position += 8;
    return static_cast<int64_t>(v);
}

float BinaryReader::ReadSingle() {
    const int32_t bits = ReadInt32();
    float value = 0;
    std::memcpy(&value, &bits, sizeof value); // std::bit_cast, which the browser's library lacks
    return value;
}

int32_t BinaryReader::Read7BitEncodedInt32() {
    const size_t start = m_Position;
    uint32_t value = 0;
    for (int k = 0; k < 5; ++k) {
        if (Remaining() == 0) {
            // Rewinds, so a truncated number leaves the position where it began.
            m_Position = start;
            throw BinaryReadError(fmt::format("unexpected end of data in a 7-bit integer at byte {}", start),
                                  start);
        }
        const uint8_t b = m_Data[m_Position++];
        // Bytes AC 02 give 44 + (2 << 7) = 300. The fifth byte is shifted by 28, so just its low
        // four bits fit.
        value |= uint32_t(b & 0x7F) << ((7 * k) % 32);
        if ((b & 0x80) == 0) {
            return static_cast<int32_t>(value);
        }
    }
    throw BinaryReadError(fmt::format("7-bit integer longer than five bytes at byte {}", start), start);
}

std::string BinaryReader::ReadString() {
    const size_t start = m_Position;
    const int32_t length = Read7BitEncodedInt32();
    // Tested before the cast to size_t, which would turn a negative length into an enormous one.
    if (length < 0) {
        throw BinaryReadError(fmt::format("negative string length {} at byte {}", length, start), start);
    }
    Need(static_cast<size_t>(length));
    std::string s(reinterpret_cast<const char*>(m_Data + m_Position), static_cast<size_t>(length));
    m_Position += static_cast<size_t>(length);
    return s;
}

void BinaryReader::ReadBytes(void* out, size_t count) {
    Need(count);
    // memcpy needs valid pointers even for zero bytes, and an empty reader may hold null.
    if (count > 0) {
        std::memcpy(out, m_Data + m_Position, count);
    }
    m_Position += count;
}

void BinaryReader::Skip(size_t count) {
    Need(count);
    m_Position += count;
}

} // namespace Framework
