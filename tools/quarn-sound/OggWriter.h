#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace QuarnSound {

// Encodes float samples (mono, or interleaved stereo) as Ogg Vorbis at `quality` (-0.1 to 1,
// the encoder's variable-bit-rate scale). False with `error` filled in when it can't.
bool WriteOgg(const std::filesystem::path& path, const std::vector<float>& samples, bool stereo,
              float quality, std::string& error);
// Writes 16-bit PCM WAV, for listening to a clip before it is encoded.
bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, bool stereo,
              std::string& error);

} // namespace QuarnSound
