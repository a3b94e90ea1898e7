#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Engine {

// What the headers of an Ogg Vorbis file say about it.
struct OggVorbisInfo {
    int channels = 0;
    uint32_t sampleRate = 0;
    uint64_t lengthInSamples = 0; // per channel, from the last page's granule position
};

// Reads an Ogg Vorbis file's pages far enough to check its three header packets (the
// identification header in full, the comment and setup headers by their type) and its length
// from the last page, without setting up a decoder: runs nobody hears only need how long a
// sound lasts, and building the decoder's codebooks for every clip was a fifth of boot.
class OggVorbisHeaders {
public:
    // False with `error` when the file is not an Ogg Vorbis stream this game can play.
    static bool Read(const uint8_t* data, size_t size, OggVorbisInfo& info, std::string* error);
};

} // namespace Engine
