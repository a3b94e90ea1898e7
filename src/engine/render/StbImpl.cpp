// The one translation unit that holds the stb implementations.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
// Textures are PNG; the other decoders only widen what a broken file can reach. No side may
// pass 4096 pixels: the phones' texture limit, and a bound on what a tiny file can make us
// allocate and decode.
#define STBI_ONLY_PNG
#define STBI_MAX_DIMENSIONS 4096
// A PNG chunk states its own length, and the decoder grows its buffer to it before reading:
// a 500-byte file claiming a 1 GB chunk made it ask for 2 GB. Nothing a 4096 x 4096 image needs
// (16-bit RGBA, 128 MB decoded) comes near the cap, so a larger request is a broken file and fails
// the decode like any other.
#include <cstdlib>
namespace {
constexpr size_t STB_IMAGE_ALLOCATION_LIMIT = size_t{256} << 20;
void* StbImageMalloc(size_t size) {
    return size <= STB_IMAGE_ALLOCATION_LIMIT ? std::malloc(size) : nullptr;
}
void* StbImageRealloc(void* p, size_t size) {
    return size <= STB_IMAGE_ALLOCATION_LIMIT ? std::realloc(p, size) : nullptr;
}
} // namespace
#define STBI_MALLOC(size) StbImageMalloc(size)
#define STBI_REALLOC(p, size) StbImageRealloc(p, size)
#define STBI_FREE(p) std::free(p)
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
