#include "engine/core/Crc32.h"

#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace {

// The checksum worked out a bit at a time, as the polynomial defines it.
uint32_t BitByBit(const uint8_t* data, size_t size) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
    }
    return c ^ 0xFFFFFFFFu;
}

TEST(Crc32Test, GivesTheStandardChecksumAtEveryLengthAndStartAndWhenContinued) {
    constexpr std::string_view check = "123456789";
    EXPECT_EQ(Engine::Crc32::Of(check.data(), check.size()), 0xCBF43926u);
    EXPECT_EQ(Engine::Crc32::Of(nullptr, 0), 0u);
    std::vector<uint8_t> bytes(70);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    }
    // Lengths around the eight-byte steps, from starts that are not aligned.
    for (size_t start = 0; start < 3; ++start) {
        for (size_t size = 0; start + size <= bytes.size(); ++size) {
            EXPECT_EQ(Engine::Crc32::Of(bytes.data() + start, size), BitByBit(bytes.data() + start, size))
                << start << "+" << size;
        }
    }
    const uint32_t head = Engine::Crc32::Of(bytes.data(), 13);
    EXPECT_EQ(Engine::Crc32::Of(bytes.data() + 13, bytes.size() - 13, head),
              Engine::Crc32::Of(bytes.data(), bytes.size()));
}

} // namespace
