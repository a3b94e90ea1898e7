#include "engine/audio/AudioStream.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/OggVorbisFile.h"
#include "engine/audio/OggVorbisHeaders.h"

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
    std::string why;
    std::unique_ptr<OggVorbisFile> decoder = OggVorbisFile::Open(bytes->data(), bytes->size(), &why);
    if (!decoder) {
        return fail(why);
    }
    if (std::string wrong =
            StreamFormatError(static_cast<unsigned>(decoder->GetRate()), decoder->GetChannels());
        !wrong.empty()) {
        return fail(wrong);
    }
    return std::unique_ptr<OggAudioStream>(
        new OggAudioStream(std::move(name), std::move(bytes), std::move(decoder)));
}

OggAudioStream::OggAudioStream(std::string name, Bytes bytes, std::unique_ptr<OggVorbisFile> decoder)
    : m_Name(std::move(name)), m_Bytes(std::move(bytes)), m_Decoder(std::move(decoder)),
      m_Channels(m_Decoder->GetChannels()), m_FrameCount(m_Decoder->GetFrameCount()) {}

OggAudioStream::~OggAudioStream() = default;

size_t OggAudioStream::Read(float* out, size_t frames) {
    size_t done = 0;
    while (done < frames) {
        float* at = out + done * AudioClip::CHANNELS;
        // Mono comes out in the first half and is spread to both sides below.
        const size_t got = m_Decoder->Read(at, frames - done);
        if (got == 0) {
            break;
        }
        if (m_Channels == 1) {
            for (size_t i = got; i-- > 0;) {
                at[i * 2] = at[i];
                at[i * 2 + 1] = at[i];
            }
        }
        done += got;
    }
    return done;
}

void OggAudioStream::Rewind() {
    m_Decoder->Seek(0);
}

void OggAudioStream::Seek(size_t frame) {
    m_Decoder->Seek(frame);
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
    return static_cast<float>(static_cast<double>(m_FrameCount) / AudioClip::SAMPLE_RATE);
}

} // namespace Engine
