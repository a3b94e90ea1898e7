/*
 * Turns WAV files and in-memory Ogg Vorbis data into clips of interleaved stereo floats at the
 * mixer's rate. LoadWav and DecodeOgg each get PCM from a library, pass it through ToMixerFormat,
 * and free the library's buffer before they look at the result, so a failed conversion does not
 * leak it. ProbeOgg reads headers only and builds a clip that has a frame count but no samples.
 * Failures return null, logged for WAV and reported through the optional error string for Ogg.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/OggVorbisHeaders.h"
#include "engine/core/Log.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>
#include <limits>

namespace Engine {

namespace {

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
    int channels = 0;
    int rate = 0;
    short* pcm = nullptr;
    const int frames = stb_vorbis_decode_memory(data, static_cast<int>(size), &channels, &rate, &pcm);
    if (frames < 0 || !pcm || channels < 1 || rate <= 0) {
        std::free(pcm);
        return fail("not an Ogg Vorbis file");
    }
    std::vector<float> samples;
    std::string why;
    // The decoder counts frames per channel while the converter wants bytes: 48000 stereo frames
    // are 48000 * 2 * 2 = 192000 bytes.
    const bool ok = ToMixerFormat(AUDIO_S16SYS, channels, rate, reinterpret_cast<const Uint8*>(pcm),
                                  static_cast<size_t>(frames) * static_cast<size_t>(channels) * sizeof(short),
                                  samples, why);
    std::free(pcm);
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
    // The length is rescaled from the file's rate to the mixer's: 22050 samples at 44100 Hz last
    // 0.5 s and give 24000 frames. A fraction of a frame is cut off.
    const double seconds = static_cast<double>(info.lengthInSamples) / info.sampleRate;
    return std::make_shared<AudioClip>(name, static_cast<size_t>(seconds * SAMPLE_RATE));
}

} // namespace Engine
