#include "engine/core/ContentHash.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Any change a file can go through gives another hash: each single bit flipped, a byte more or
// less, the same bytes moved; and the same bytes always give the same hash.
TEST(ContentHashTest, EverySmallChangeGivesAnotherHash) {
    std::vector<uint8_t> bytes(21);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i * 53 + 7);
    }
    const uint64_t original = Engine::ContentHash::Of(bytes.data(), bytes.size());
    EXPECT_EQ(Engine::ContentHash::Of(std::vector<uint8_t>(bytes).data(), bytes.size()), original);
    std::set<uint64_t> seen{original};
    for (size_t bit = 0; bit < bytes.size() * 8; ++bit) {
        std::vector<uint8_t> flipped = bytes;
        flipped[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
        EXPECT_TRUE(seen.insert(Engine::ContentHash::Of(flipped.data(), flipped.size())).second) << bit;
    }
    for (size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_TRUE(seen.insert(Engine::ContentHash::Of(bytes.data(), size)).second) << "first " << size;
    }
    const std::vector<uint8_t> zeros(16, 0);
    EXPECT_NE(Engine::ContentHash::Of(zeros.data(), 8), Engine::ContentHash::Of(zeros.data(), 9));
    std::vector<uint8_t> swapped = bytes;
    std::swap(swapped[0], swapped[8]);
    EXPECT_NE(Engine::ContentHash::Of(swapped.data(), swapped.size()), original);
}

// Cooked files carry these hashes of their sources: a hash that changes turns every cooked file
// already made into a stale one. Tails of every length, one word, several.
TEST(ContentHashTest, ValuesStoredInCookedFilesStayTheSame) {
    const struct {
        std::string bytes;
        uint64_t hash;
    } cases[] = {
        {"", 0x0000000000000000ull},
        {"Q", 0xF16E83799FA4ED2Dull},
        {"Sand", 0x2A6F3332F7A7A322ull},
        {"Quarn", 0xA3506872EBC00BE0ull},
        {"v 0 0 0\nv 1 0 0\n", 0x03DFC39183E6FBEEull},
        {std::string(64, 'x'), 0xC9943D72EA49B88Full},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine::ContentHash::Of(c.bytes.data(), c.bytes.size()), c.hash) << c.bytes;
    }
}

} // namespace
