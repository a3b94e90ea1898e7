#include "engine/render/Texture.h"
#include "engine/render/PngWriter.h"
#include "engine/render/TextureFile.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

std::vector<uint8_t> PngBytes(int width, int height, std::vector<uint8_t> pixels = {}) {
    if (pixels.empty()) {
        pixels.assign(size_t(width) * size_t(height) * 4, 200);
    }
    // A folder of its own: the suite runs these tests side by side in separate processes.
    const QuarnTest::TempFolder folder;
    const auto path = folder.Path() / "texture.png";
    EXPECT_TRUE(Engine::WritePng(path.string(), pixels, width, height));
    std::ifstream in(path, std::ios::binary);
    return {(std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()};
}

// Textures are PNGs of at most 4096 pixels a side; anything else is refused before decoding.
TEST(TextureTest, OnlyPngsWithinThePhoneTextureLimitLoad) {
    const auto fits = PngBytes(4096, 1);
    const auto texture = Engine::Texture::LoadFromMemory(fits.data(), fits.size(), "Fits");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 4096);
    const auto wide = PngBytes(4097, 1);
    EXPECT_EQ(Engine::Texture::LoadFromMemory(wide.data(), wide.size(), "Wide"), nullptr);
    // A 1x1 Windows bitmap: a format the game never ships.
    const std::vector<uint8_t> bmp = {'B', 'M', 58, 0, 0, 0, 0, 0, 0,  0, 54, 0, 0, 0, 40,  0, 0, 0, 1, 0,
                                      0,   0,   1,  0, 0, 0, 1, 0, 24, 0, 0,  0, 0, 0, 4,   0, 0, 0, 0, 0,
                                      0,   0,   0,  0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 255, 0, 0, 0};
    EXPECT_EQ(Engine::Texture::LoadFromMemory(bmp.data(), bmp.size(), "Bitmap"), nullptr);
}

// Every pixel different, so a flipped or shifted row shows.
std::vector<uint8_t> Gradient(int width, int height) {
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<uint8_t>(i * 7 + i / 4);
    }
    return pixels;
}

// A zlib stream of stored blocks: what the pack tool's compressor makes, without needing it here.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> out = {0x78, 0x01};
    size_t at = 0;
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        out.push_back(at + n == raw.size() ? 1 : 0);
        out.push_back(n & 0xFF);
        out.push_back(n >> 8);
        out.push_back(~n & 0xFF);
        out.push_back((~n >> 8) & 0xFF);
        out.insert(out.end(), raw.begin() + at, raw.begin() + at + n);
        at += n;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    const uint32_t adler = (b << 16) | a;
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(adler >> shift));
    }
    return out;
}

// A PNG loaded for the game keeps its bytes and decodes only when asked; after an upload the
// decoded copy goes and comes back the same. Pixels written through are the texture's own.
TEST(TextureTest, EncodedTexturesDecodeWhenAskedAndDropTheCopyAfterUpload) {
    const std::vector<uint8_t> pixels = Gradient(5, 3);
    auto png = std::make_shared<const std::vector<uint8_t>>(PngBytes(5, 3, pixels));
    const auto texture = Engine::Texture::LoadEncoded(png, "Lazy");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 5);
    EXPECT_EQ(texture->GetHeight(), 3);
    EXPECT_FALSE(texture->HasPixelsInMemory());
    const Engine::Texture& read = *texture;
    EXPECT_EQ(read.Pixels(), pixels);
    texture->ReleasePixels();
    EXPECT_FALSE(texture->HasPixelsInMemory());
    std::vector<uint8_t> rows;
    texture->CopyRowsBottomUp(rows);
    EXPECT_TRUE(std::equal(rows.begin(), rows.begin() + 20, pixels.end() - 20)) << "bottom row first";
    EXPECT_EQ(read.Pixels(), pixels);

    texture->Pixels()[0] = 1; // written: never dropped again
    texture->ReleasePixels();
    EXPECT_TRUE(texture->HasPixelsInMemory());
    EXPECT_EQ(read.Pixels()[0], 1);

    EXPECT_EQ(Engine::Texture::LoadEncoded(std::make_shared<const std::vector<uint8_t>>(3, 0), "Junk"),
              nullptr);
}

// The pack's texture file holds the rows bottom first, ready to upload, and gives back the
// PNG's pixels; broken ones are refused.
TEST(TextureTest, TextureFilesGiveThePixelsOfTheImageTheyWereMadeFrom) {
    const std::vector<uint8_t> pixels = Gradient(300, 70); // more than one stored block
    const std::vector<uint8_t> file = Engine::TextureFile::Write(300, 70, pixels, StoredZlib);
    const auto eager = Engine::Texture::LoadFromMemory(file.data(), file.size(), "Eager");
    ASSERT_NE(eager, nullptr);
    EXPECT_EQ(eager->Pixels(), pixels);
    const auto lazy =
        Engine::Texture::LoadEncoded(std::make_shared<const std::vector<uint8_t>>(file), "Lazy");
    ASSERT_NE(lazy, nullptr);
    std::vector<uint8_t> rows;
    lazy->CopyRowsBottomUp(rows);
    EXPECT_FALSE(lazy->HasPixelsInMemory()) << "uploading a texture file decodes nothing to keep";
    EXPECT_TRUE(std::equal(rows.begin(), rows.begin() + 1200, pixels.end() - 1200));
    EXPECT_EQ(static_cast<const Engine::Texture&>(*lazy).Pixels(), pixels);

    std::vector<uint8_t> cut(file.begin(), file.end() - 100);
    EXPECT_EQ(Engine::Texture::LoadFromMemory(cut.data(), cut.size(), "Cut"), nullptr);
    std::vector<uint8_t> tooWide = file;
    tooWide[9] = 0x20; // 8192 + 44 pixels wide
    EXPECT_EQ(Engine::Texture::LoadFromMemory(tooWide.data(), tooWide.size(), "Wide"), nullptr);
    // A body that does not inflate to the whole image shows transparent, with the reason logged.
    auto shortBody = std::make_shared<std::vector<uint8_t>>(file);
    (*shortBody)[12] = 71; // one row more than the stream holds
    const auto broken = Engine::Texture::LoadEncoded(shortBody, "Short");
    ASSERT_NE(broken, nullptr);
    const std::vector<uint8_t>& shown = static_cast<const Engine::Texture&>(*broken).Pixels();
    EXPECT_EQ(shown.size(), size_t(300) * 71 * 4);
    EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](uint8_t v) { return v == 0; }));
}

} // namespace
