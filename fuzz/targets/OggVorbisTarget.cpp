// Ogg Vorbis files: the first byte picks a whole sound effect's decode, music streamed and
// sought, or the headers the headless game checks.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"

#include <memory>
#include <vector>

int QuarnFuzz::FuzzOggVorbis(const uint8_t* data, size_t size) {
    QuarnFuzz::Quiet();
    const QuarnFuzz::Input in = QuarnFuzz::Split(data, size);
    std::string error;
    switch (in.selector % 3) {
    case 0:
        Engine::AudioClip::DecodeOgg("fuzz", in.bytes.data(), in.bytes.size(), &error);
        break;
    case 1: {
        auto bytes = std::make_shared<const std::vector<uint8_t>>(in.bytes);
        auto stream = Engine::OggAudioStream::Open("fuzz", bytes, &error);
        if (stream) {
            std::vector<float> out(1024 * Engine::AudioClip::CHANNELS);
            while (stream->Read(out.data(), 1024) > 0) {
            }
            stream->Seek(stream->GetFrameCount() / 2);
            stream->Read(out.data(), 1024);
            stream->Rewind();
            stream->Read(out.data(), 1024);
        }
        break;
    }
    default:
        Engine::AudioClip::ProbeOgg("fuzz", in.bytes.data(), in.bytes.size(), &error);
        break;
    }
    return 0;
}
