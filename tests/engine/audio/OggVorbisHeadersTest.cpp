#include "engine/audio/OggVorbisHeaders.h"
#include "engine/audio/OggVorbisFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every clip and music loop the game ships: the headers say what the full decoder says.
TEST(OggVorbisHeadersTest, ShippedFilesReadAsTheDecoderReadsThem) {
    int checked = 0;
    for (const char* folder : {"Sounds", "Music"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QUARN_SOURCE_DIR) /
                                                                     "assets/Game" / folder)) {
            SCOPED_TRACE(entry.path().string());
            const std::vector<uint8_t> bytes = FileBytes(entry.path());
            Engine::OggVorbisInfo info;
            std::string error;
            ASSERT_TRUE(Engine::OggVorbisHeaders::Read(bytes.data(), bytes.size(), info, &error)) << error;
            const auto decoder = Engine::OggVorbisFile::Open(bytes.data(), bytes.size(), &error);
            ASSERT_NE(decoder, nullptr) << error;
            EXPECT_EQ(info.channels, decoder->GetChannels());
            EXPECT_EQ(static_cast<long>(info.sampleRate), decoder->GetRate());
            EXPECT_EQ(info.lengthInSamples, decoder->GetFrameCount());
            ++checked;
        }
    }
    EXPECT_GE(checked, 20);
}

// A file cut anywhere in its headers, or with a header of the wrong kind, is refused.
TEST(OggVorbisHeadersTest, BrokenHeadersAreRefused) {
    const std::vector<uint8_t> good =
        FileBytes(std::filesystem::path(QUARN_SOURCE_DIR) / "assets/Game/Sounds/UISound_Click.ogg");
    ASSERT_GT(good.size(), 200u);
    auto with = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // The offsets follow the Ogg page layout: a 27-byte page header, one segment-table byte and a
    // 30-byte identification packet, so that packet starts at 28 and the next page at 58. Inside
    // the packet, channels sit at 11 and the block sizes at 28, where 0x68 means 2^8 = 256 for the
    // short block but 2^6 = 64 for the long one. Byte 58 + 26 is the second page's segment count,
    // which tells where its packet starts.
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"the first page only", std::vector<uint8_t>(good.begin(), good.begin() + 58)},
        {"cut inside the comment page", std::vector<uint8_t>(good.begin(), good.begin() + 70)},
        {"not a first page", with(5, 0)},
        {"identification header of another kind", with(28, 2)},
        {"no channels", with(28 + 11, 0)},
        {"block sizes out of order", with(28 + 28, 0x68)},
        {"comment header of another kind", with(58 + 27 + good[58 + 26], 4)},
    };
    for (const auto& [what, bytes] : cases) {
        Engine::OggVorbisInfo info;
        std::string error;
        EXPECT_FALSE(Engine::OggVorbisHeaders::Read(bytes.data(), bytes.size(), info, &error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
}

} // namespace
