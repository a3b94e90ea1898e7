#include "engine/audio/AudioClip.h"

#include "engine/audio/OggVorbisFile.h"
#include "engine/audio/OggVorbisHeaders.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>
#include <limits>

namespace Engine {

namespace {

// A sound effect is a few seconds; anything far beyond is a damaged or hostile file.
constexpr int MAX_DECODED_SECONDS = 120;
constexpr int MAX_DECODED_CHANNELS = 8;
constexpr long MAX_DECODED_RATE = 192000;

// Converts PCM of any SDL format, channel count and rate to the mixer's stereo float frames.
bool ToMixerFormat(SDL_AudioFormat format, int channels, int rate, const Uint8* data, size_t length,
                   std::vector<float>& out, std::string& error) {
    // SDL counts conversion bytes in an int, so the input is capped at INT_MAX / 16, which leaves
    // room for the data to grow 16 times.
    if (length > static_cast<size_t>(std::numeric_limits<int>::max() / 16)) {
        error = "the sound is too long";
        return false;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS, AudioClip::CHANNELS,
                          AudioClip::SAMPLE_RATE) < 0) {
        error = SDL_GetError();
        return false;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate result, len_mult
    // times the input, and not just the input itself.
    std::vector<Uint8> buffer(length * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(buffer.data(), data, length);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return false;
    }
    // SDL_ConvertAudio fills in len_cvt, and that call is skipped when the input already has the
    // mixer's format, so the input length counts then. The division below drops trailing bytes
    // that do not make a whole float.
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    out.resize(bytes / sizeof(float));
    std::memcpy(out.data(), buffer.data(), out.size() * sizeof(float));
    return true;
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<float> stereoSamples)
    : m_Name(std::move(name)), m_Samples(std::move(stereoSamples)) {
    // Frames are read as left/right pairs, so a lone last sample is dropped: 5 samples become 4,
    // which is 2 frames.
    if (m_Samples.size() % CHANNELS != 0) {
        m_Samples.pop_back();
    }
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) {
        Log::Error("Can't read sound '{}': {}", path, SDL_GetError());
        return nullptr;
    }
    std::vector<float> samples;
    std::string error;
    const bool ok = ToMixerFormat(spec.format, spec.channels, spec.freq, data, length, samples, error);
    SDL_FreeWAV(data);
    if (!ok) {
        Log::Error("Can't convert sound '{}': {}", path, error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(path, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::DecodeOgg(const std::string& name, const uint8_t* data, size_t size,
                                                std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        if (error) {
            *error = why;
        }
        return nullptr;
    };
    if (!data || size == 0) {
        return fail("the file is empty");
    }
    if (size > static_cast<size_t>(std::numeric_limits<int>::max())) {
        return fail("the file is too large");
    }
    std::string why;
    const std::unique_ptr<OggVorbisFile> file = OggVorbisFile::Open(data, size, &why);
    if (!file) {
        return fail(why);
    }
    if (file->GetChannels() > MAX_DECODED_CHANNELS || file->GetRate() > MAX_DECODED_RATE) {
        return fail(fmt::format("{} Hz with {} channels is more than a sound can have", file->GetRate(),
                                file->GetChannels()));
    }
    // The length the file claims is only a hint; the decoder stops where the audio does.
    const size_t channels = static_cast<size_t>(file->GetChannels());
    const size_t maxFrames = static_cast<size_t>(MAX_DECODED_SECONDS) * static_cast<size_t>(file->GetRate());
    std::vector<float> pcm;
    pcm.reserve(std::min(file->GetFrameCount(), maxFrames) * channels);
    std::vector<float> piece(4096 * channels);
    while (pcm.size() < maxFrames * channels) {
        const size_t got = file->Read(piece.data(), 4096);
        if (got == 0) {
            break;
        }
        pcm.insert(pcm.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(got * channels));
    }
    if (pcm.empty()) {
        return fail("not an Ogg Vorbis file: it holds no audio");
    }
    std::vector<float> samples;
    const bool ok =
        ToMixerFormat(AUDIO_F32SYS, file->GetChannels(), static_cast<int>(file->GetRate()),
                      reinterpret_cast<const Uint8*>(pcm.data()), pcm.size() * sizeof(float), samples, why);
    if (!ok) {
        return fail(fmt::format("can't convert it: {}", why));
    }
    return std::make_shared<AudioClip>(name, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::ProbeOgg(const std::string& name, const uint8_t* data, size_t size,
                                               std::string* error) {
    if (!data || size == 0 || size > static_cast<size_t>(std::numeric_limits<int>::max())) {
        if (error) {
            *error = size == 0 ? "the file is empty" : "the file is too large";
        }
        return nullptr;
    }
    OggVorbisInfo info;
    std::string why;
    if (!OggVorbisHeaders::Read(data, size, info, &why)) {
        if (error) {
            *error = fmt::format("not an Ogg Vorbis file ({})", why);
        }
        return nullptr;
    }
    // As long as a decode would make it: a damaged last page may claim ages.
    const double seconds = std::min(static_cast<double>(info.lengthInSamples) / info.sampleRate,
                                    static_cast<double>(MAX_DECODED_SECONDS));
    return std::make_shared<AudioClip>(name, static_cast<size_t>(seconds * SAMPLE_RATE));
}

} // namespace Engine
