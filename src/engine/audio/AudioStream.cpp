/*
 * Plays Ogg Vorbis data from memory as stereo float frames, or counts through the same length in
 * silence. Open and ProbeOgg share the size and format checks and return null with a reason, so a
 * wrong rate or channel count is refused by both. After that a stream is a read position: Read
 * moves it forward and returns 0 once nothing is left, while Rewind and Seek place it.
 */
#include "engine/audio/AudioStream.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/OggVorbisHeaders.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <fmt/format.h>
#include <limits>

namespace Engine {

namespace {

// Empty when music of this rate and channel count can be played, else why not.
std::string StreamFormatError(unsigned rate, int channels) {
    if (rate == static_cast<unsigned>(AudioClip::SAMPLE_RATE) && channels >= 1 && channels <= 2) {
        return {};
    }
    return fmt::format("{} Hz with {} channels; music must be {} Hz, mono or stereo", rate, channels,
                       AudioClip::SAMPLE_RATE);
}

// Empty when the bytes can be handed to a decoder at all, else why not.
std::string BytesError(const OggAudioStream::Bytes& bytes) {
    if (!bytes || bytes->empty()) {
        return "the file is empty";
    }
    // The decoder takes the length as an int, so this bound keeps the cast in Open from changing
    // the value.
    if (bytes->size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        return "the file is too large";
    }
    return {};
}

} // namespace

// Rewinds, then reads and discards blocks of up to 512 frames: a seek to 1300 reads 512, 512 and
// 276. If the stream ends first, the position stays at its end.
void AudioStream::Seek(size_t frame) {
    Rewind();
    float scratch[512 * AudioClip::CHANNELS];
    while (frame > 0) {
        const size_t got = Read(scratch, std::min<size_t>(frame, 512));
        if (got == 0) {
            return;
        }
        frame -= got;
    }
}

std::unique_ptr<OggAudioStream> OggAudioStream::Open(std::string name, Bytes bytes, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) {
            *error = why;
        }
        return nullptr;
    };
    if (std::string why = BytesError(bytes); !why.empty()) {
        return fail(why);
    }
    int code = 0;
    stb_vorbis* decoder =
        stb_vorbis_open_memory(bytes->data(), static_cast<int>(bytes->size()), &code, nullptr);
    if (!decoder) {
        return fail(fmt::format("not an Ogg Vorbis file (decoder error {})", code));
    }
    const stb_vorbis_info info = stb_vorbis_get_info(decoder);
    if (std::string why = StreamFormatError(info.sample_rate, info.channels); !why.empty()) {
        // No OggAudioStream owns the decoder yet, so this path has to close it by hand.
        stb_vorbis_close(decoder);
        return fail(why);
    }
    return std::unique_ptr<OggAudioStream>(
        new OggAudioStream(std::move(name), std::move(bytes), decoder, info.channels));
}

OggAudioStream::OggAudioStream(std::string name, Bytes bytes, stb_vorbis* decoder, int channels)
    : m_Name(std::move(name)), m_Bytes(std::move(bytes)), m_Decoder(decoder), m_Channels(channels),
      m_FrameCount(stb_vorbis_stream_length_in_samples(decoder)) {}

OggAudioStream::~OggAudioStream() {
    stb_vorbis_close(m_Decoder);
}

size_t OggAudioStream::Read(float* out, size_t frames) {
    size_t done = 0;
    while (done < frames) {
        const int want = static_cast<int>(std::min<size_t>(frames - done, 4096));
        float* at = out + done * AudioClip::CHANNELS;
        // Mono comes out in the left slots and is copied across below.
        const int got =
            stb_vorbis_get_samples_float_interleaved(m_Decoder, m_Channels, at, want * m_Channels);
        if (got <= 0) {
            break;
        }
        if (m_Channels == 1) {
            // Runs backwards because the samples are spread in place: with 3 samples, slots 4 and
            // 5 are written first, then 2 and 3, then 0 and 1. Going forwards would overwrite
            // sample 1 before it was read.
            for (int i = got - 1; i >= 0; --i) {
                at[i * 2] = at[i];
                at[i * 2 + 1] = at[i];
            }
        }
        done += static_cast<size_t>(got);
    }
    return done;
}

void OggAudioStream::Rewind() {
    stb_vorbis_seek_start(m_Decoder);
}

void OggAudioStream::Seek(size_t frame) {
    // A frame at or past the end, or a jump the decoder refuses, lands on the first frame instead.
    if (frame >= m_FrameCount || !stb_vorbis_seek(m_Decoder, static_cast<unsigned>(frame))) {
        Rewind();
    }
}

std::unique_ptr<SilentAudioStream>
SilentAudioStream::ProbeOgg(std::string name, const OggAudioStream::Bytes& bytes, std::string* error) {
    std::string why = BytesError(bytes);
    OggVorbisInfo info;
    // Read runs only on bytes that passed the first check, and info is looked at below only when
    // Read filled it.
    if (why.empty() && !OggVorbisHeaders::Read(bytes->data(), bytes->size(), info, &why)) {
        why = fmt::format("not an Ogg Vorbis file ({})", why);
    }
    if (why.empty()) {
        why = StreamFormatError(info.sampleRate, info.channels);
    }
    if (!why.empty()) {
        if (error) {
            *error = why;
        }
        return nullptr;
    }
    return std::make_unique<SilentAudioStream>(std::move(name), static_cast<size_t>(info.lengthInSamples));
}

size_t SilentAudioStream::Read(float* out, size_t frames) {
    // m_At never passes m_FrameCount, since Seek clamps it and Read adds at most what is left, so
    // the subtraction can't wrap.
    const size_t n = std::min(frames, m_FrameCount - m_At);
    std::fill(out, out + n * AudioClip::CHANNELS, 0.0f);
    m_At += n;
    return n;
}

float OggAudioStream::GetLength() const {
    return stb_vorbis_stream_length_in_seconds(m_Decoder);
}

} // namespace Engine
